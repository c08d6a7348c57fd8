/*
 * Markdown output: the plain-text compile, with titles prefixed by hash marks and scene breaks
 * written as an HTML paragraph. The protected constructor lets HTML reuse this engine under its
 * own name and icon.
 */
#include "core/compile/builtin/markdown.h"

#include <QCoreApplication>

markdown::markdown()
    : markdown(QStringLiteral("Markdown"),
               QCoreApplication::translate("Export", "Just like plain text, excepts adds markdown titles.")
                   + QStringLiteral("<br>")
                   + QCoreApplication::translate("Export", "Presupposes that texts are formatted in markdown."),
               QStringLiteral("text-x-markdown"))
{
    exportVarName = QStringLiteral("lastTavrinMarkdown");
    exportFilter = QCoreApplication::translate("Export", "Markdown files (*.md);; Any files (*)");
}

markdown::markdown(const QString &name, const QString &description, const QString &icon)
    : plainText(name, description, icon)
{
}

QString markdown::processTitle(const QString &title, int level, const compileSettings &settings) const
{
    // Level 0 gives "# Title" and level 2 gives "### Title"; a negative level counts as 0.
    Q_UNUSED(settings)
    return QString(qMax(level, 0) + 1, QLatin1Char('#')) + QLatin1Char(' ') + title + QLatin1Char('\n');
}

QString markdown::sceneBreakBlock(const QString &mark) const
{
    // The mark is escaped, so characters such as "<" or "&" show as written.
    return QStringLiteral("\n<p class=\"scene-break\" style=\"text-align: center\">%1</p>\n\n").arg(mark.toHtmlEscaped());
}
