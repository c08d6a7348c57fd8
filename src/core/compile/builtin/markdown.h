#pragma once
// The built-in Markdown format: plain text with Markdown titles.

#include "core/compile/builtin/plainText.h"

class markdown : public plainText
{
public:
    markdown();
    // One "#" more per level: a top-level title gets one.
    QString processTitle(const QString &title, int level, const compileSettings &settings) const override;

protected:
    markdown(const QString &name, const QString &description, const QString &icon);
};
