/*
 * Plain text without Markdown: each text is stripped of its markup before the shared plain-text
 * transformations, and scene breaks are centred with spaces.
 */
#include "core/compile/builtin/markupFreeText.h"

#include "core/text/markdownPlainText.h"

#include <QCoreApplication>

markupFreeText::markupFreeText()
    : plainText(QCoreApplication::translate("Export", "Plain text"),
                QCoreApplication::translate("Export", "The texts as a reader sees them: Markdown marks such as * and "
                                                      "# are left out."),
                QStringLiteral("text-plain"))
{
    exportVarName = QStringLiteral("lastMarkupFreeText");
    exportFilter = QCoreApplication::translate("Export", "Text files (*.txt);; Any files (*)");
}

QString markupFreeText::bodyOf(const QString &text) const
{
    return markdownToPlainText(text);
}

QString markupFreeText::sceneBreakBlock(const QString &mark) const
{
    // A five-character mark such as "* * *" gets (66 - 5) / 2 = 30 spaces; a mark longer than 66
    // characters gets none.
    const int indent = qMax(0, (66 - mark.size()) / 2);
    return QLatin1Char('\n') + QString(indent, QLatin1Char(' ')) + mark + QStringLiteral("\n\n");
}
