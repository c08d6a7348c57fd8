/*
 * Turns the Markdown compile into HTML. The markdown format compiles the outline, md4c converts
 * the text with no extra parser or renderer flags, and document() wraps the result in a page whose
 * head carries the language, title and author from the open project's bookInfo. The converter is
 * also offered on its own, for UTF-8 bytes or for a QString.
 */
#include "core/compile/builtin/HTML.h"

#include "core/models/projectModels.h"

#include <QCoreApplication>

#include <md4c-html.h>

HTML::HTML()
    : markdown(QStringLiteral("HTML"),
               QCoreApplication::translate("Export", "Basic HTML output, made from the Markdown compile by the "
                                                     "<a href='https://github.com/mity/md4c'>md4c</a> library."),
               QStringLiteral("text-html"))
{
    exportVarName = QStringLiteral("lastTavrinHTML");
    exportFilter = QCoreApplication::translate("Export", "HTML files (*.html);; Any files (*)");
    InvalidBecause = QCoreApplication::translate("Export", "the Markdown to HTML library <b>md4c</b>");
}

bool HTML::isValid() const
{
    // md4c is linked into the program.
    return true;
}

QString HTML::markdownOutput(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    return markdown::output(root, settings, error);
}

QString HTML::output(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    const QString md = markdownOutput(root, settings, error);
    // An empty compile is never handed to md4c.
    const QString body = md.isEmpty() ? QString() : markdownToHTML(md);
    // Nothing to compile stays nothing, not an empty document.
    if (body.trimmed().isEmpty())
        return QString();
    return document(body, bookInfo::of(currentModels()));
}

QString HTML::document(const QString &body, const bookInfo &info)
{
    // A whole document: a browser reads it as UTF-8 whatever its own
    // default, and shows the book's title.
    const QString language = info.language.isEmpty() ? QStringLiteral("en") : info.language;
    // Every value is HTML-escaped before it goes into the head: language "fr-FR" and title "A & B"
    // give lang="fr-FR" and <title>A &amp; B</title>.
    QString head = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                       .arg(language.toHtmlEscaped());
    const QString title = info.title.isEmpty() ? QCoreApplication::translate("pandocExporter", "Untitled") : info.title;
    head += QStringLiteral("<title>%1</title>\n").arg(title.toHtmlEscaped());
    // The author line is left out entirely rather than written with empty content.
    if (!info.author.isEmpty())
        head += QStringLiteral("<meta name=\"author\" content=\"%1\">\n").arg(info.author.toHtmlEscaped());
    return head + QStringLiteral("</head>\n<body>\n") + body + QStringLiteral("</body>\n</html>\n");
}

static void appendChunk(const MD_CHAR *text, MD_SIZE size, void *userdata)
{
    // md4c delivers its output in chunks; each one is appended to the QByteArray passed in as
    // userdata.
    static_cast<QByteArray *>(userdata)->append(text, int(size));
}

QByteArray HTML::markdownToHTML(const QByteArray &utf8)
{
    QByteArray html;
    // Room for a quarter more than the input, since tags make the HTML longer than its Markdown;
    // the array still grows when that is not enough.
    html.reserve(utf8.size() + utf8.size() / 4);
    md_html(utf8.constData(), MD_SIZE(utf8.size()), appendChunk, &html, 0, 0);
    return html;
}

QString HTML::markdownToHTML(const QString &text)
{
    return QString::fromUtf8(markdownToHTML(text.toUtf8()));
}
