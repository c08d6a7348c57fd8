#pragma once
// The built-in HTML format: the Markdown compile turned into HTML by the md4c
// library (CommonMark, default options), in a whole document whose head
// names the book, its author, its language and the UTF-8 encoding.

#include "core/compile/builtin/bookInfo.h"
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
    // `body` (HTML) in a whole document about the book `info`.
    static QString document(const QString &body, const bookInfo &info);
    static QByteArray markdownToHTML(const QByteArray &utf8);
};
