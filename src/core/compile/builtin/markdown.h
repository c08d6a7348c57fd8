#pragma once
// The built-in Markdown format: plain text with Markdown titles.

#include "core/compile/builtin/plainText.h"

class markdown : public plainText
{
public:
    markdown();
    // One "#" more per level: a top-level title gets one.
    QString processTitle(const QString &title, int level, const compileSettings &settings) const override;
    // A centred paragraph of HTML, which Markdown readers and the HTML format
    // pass through: a bare "#" or "* * *" would be a heading or a rule.
    QString sceneBreakBlock(const QString &mark) const override;

protected:
    markdown(const QString &name, const QString &description, const QString &icon);
};
