#pragma once
// The built-in HTML format: the Markdown compile turned into HTML by the md4c
// library (CommonMark, default options).

#include "core/compile/builtin/markdown.h"

#include <QByteArray>

class HTML : public markdown
{
public:
    HTML();
    bool isValid() const override;
    using markdown::output;
    QString output(const outlineItem *root, const compileSettings &settings, QString *error = nullptr) const override;

    // The Markdown compile, before conversion (the preview shows both).
    QString markdownOutput(const outlineItem *root, const compileSettings &settings, QString *error = nullptr) const;
    static QString markdownToHTML(const QString &text);
    static QByteArray markdownToHTML(const QByteArray &utf8);
};
