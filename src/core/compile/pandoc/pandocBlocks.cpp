/*
 * Builds Markdown fragments that carry raw markup for one pandoc target. A scene break becomes a
 * LaTeX, OpenXML, OpenDocument or HTML block, or else a fenced division. The manuscript title page
 * is a run of paragraphs for docx or odt. Text placed into XML is escaped, and the word count
 * shown is rounded and formatted for the book's language.
 */
#include "core/compile/pandoc/pandocBlocks.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Export)
};
} // namespace

static QString raw(const QString &format, const QString &body)
{
    // The fence names the target format, so pandoc keeps the body only for that output and drops
    // it for the others.
    return QStringLiteral("\n```{=%1}\n%2\n```\n\n").arg(format, body);
}

// pdfLaTeX has no glyph for "⁂": the asterism is drawn from three asterisks,
// and "#" is a special character of TeX.
static QString latexMark(const QString &mark)
{
    if (mark == QString(QChar(0x2042)))
        return QStringLiteral("\\raisebox{-0.3ex}{\\rlap{\\makebox[1.1em]{\\raisebox{0.9ex}{*}}}\\makebox[1.1em]{*\\hfill*}}");
    if (mark == QLatin1String("#"))
        return QStringLiteral("\\#");
    // Spaces become TeX spacing, so "* * *" prints as "*\quad *\quad *".
    return QString(mark).replace(QLatin1Char(' '), QStringLiteral("\\quad "));
}

QString pandocBlocks::sceneBreak(const QString &mark, const QString &target)
{
    const QString xml = mark.toHtmlEscaped();
    // pdf shares LaTeX's block, since pandoc makes the PDF through LaTeX.
    if (target == QLatin1String("latex") || target == QLatin1String("pdf"))
        return raw(QStringLiteral("latex"), QStringLiteral("\\begin{center}%1\\end{center}").arg(latexMark(mark)));
    if (target == QLatin1String("docx"))
        return raw(QStringLiteral("openxml"),
                   QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"SceneBreak\"/><w:jc w:val=\"center\"/></w:pPr>"
                                  "<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>")
                       .arg(xml));
    // ODF paragraphs take their alignment from a named style only; "Date" is
    // pandoc's centred plain style, which a compile without a date leaves unused.
    if (target == QLatin1String("odt"))
        return raw(QStringLiteral("opendocument"), QStringLiteral("<text:p text:style-name=\"Date\">%1</text:p>").arg(xml));
    if (target == QLatin1String("html") || target.startsWith(QLatin1String("epub")))
        return raw(QStringLiteral("html"),
                   QStringLiteral("<p class=\"scene-break\" style=\"text-align: center\">%1</p>").arg(xml));
    QString escaped;
    for (const QChar c : mark)
        escaped += c == QLatin1Char('#') || c == QLatin1Char('*') ? QStringLiteral("\\") + c : QString(c);
    return QStringLiteral("\n::: scene-break\n%1\n:::\n\n").arg(escaped);
}

int pandocBlocks::roundedWordCount(int words)
{
    // 8,449 words give 8,400 and 8,450 give 8,500; 12,500 give 13,000; 30 round to 0 and are
    // raised to 100.
    const int step = words < 10000 ? 100 : 1000;
    return qMax(100, (words + step / 2) / step * step);
}

static QString docxParagraph(const QString &text, const QString &properties)
{
    return QStringLiteral("<w:p><w:pPr>%1</w:pPr><w:r><w:t xml:space=\"preserve\">%2</w:t></w:r></w:p>")
        .arg(properties, text.toHtmlEscaped());
}

static QString odtParagraph(const QString &text, const QString &style)
{
    return QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>").arg(style, text.toHtmlEscaped());
}

QString pandocBlocks::manuscriptTitlePage(const QString &target, const bookInfo &info, int words)
{
    const bool docx = target == QLatin1String("docx");
    if (!docx && target != QLatin1String("odt"))
        return QString();
    // QLocale wants "en_GB" where the book stores "en-GB"; the locale then groups the digits of
    // the count.
    const QLocale locale(QString(info.language).replace(QLatin1Char('-'), QLatin1Char('_')));
    const QString count = Tr::tr("about %1 words").arg(locale.toString(roundedWordCount(words)));
    QStringList contact;
    for (const QString &line : {info.author, info.email}) {
        if (!line.isEmpty())
            contact << line;
    }
    const QString title = info.title.isEmpty() ? Tr::tr("Untitled") : info.title;
    const QString byline = info.author.isEmpty() ? QString() : Tr::tr("by %1").arg(info.author);
    QString body;
    if (docx) {
        // OpenXML line spacing of 240 with the auto rule is single spacing. Spacing is in
        // twentieths of a point, so 4320 before the title leaves 216 points above it.
        const QString single = QStringLiteral("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
        for (const QString &line : contact)
            body += docxParagraph(line, single);
        body += docxParagraph(count, single + QStringLiteral("<w:jc w:val=\"right\"/>"));
        body += docxParagraph(title, QStringLiteral("<w:spacing w:before=\"4320\" w:after=\"240\"/><w:jc w:val=\"center\"/>"));
        if (!byline.isEmpty())
            body += docxParagraph(byline, QStringLiteral("<w:jc w:val=\"center\"/>"));
        return raw(QStringLiteral("openxml"), body);
    }
    // In OpenDocument style names, "_20_" stands for a space.
    for (const QString &line : contact)
        body += odtParagraph(line, QStringLiteral("Manuscript_20_Contact"));
    body += odtParagraph(count, QStringLiteral("Manuscript_20_Words"));
    body += odtParagraph(title, QStringLiteral("Manuscript_20_Title"));
    if (!byline.isEmpty())
        body += odtParagraph(byline, QStringLiteral("Date"));
    return raw(QStringLiteral("opendocument"), body);
}
