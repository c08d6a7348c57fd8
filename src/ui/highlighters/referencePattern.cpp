/*
 * Gives the highlighters one shared reference expression and a background colour for each kind
 * letter, each colour a fixed blend of a named colour into the current window colour.
 */
#include "ui/highlighters/referencePattern.h"

#include "functions/functions.h"
#include "ui/style.h"

namespace referencePattern {

const QRegularExpression &regex()
{
    // Compiled once on the first call and shared after that. The optional colon and the lazy `.*?`
    // let anything after the ID, up to the first closing brace, belong to the match.
    static const QRegularExpression re(QStringLiteral("\\{(\\w):(\\d+):?.*?\\}"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QColor highlightColor(const QString &kind)
{
    // 30 % of the kind's colour by name ("green" is #008000) over the window colour.
    const QColor window(S::window());
    if (kind == QLatin1String("T"))
        return mixColors(QColor(QStringLiteral("blue")), window, 0.3);
    if (kind == QLatin1String("C"))
        return mixColors(QColor(QStringLiteral("yellow")), window, 0.3);
    if (kind == QLatin1String("P"))
        return mixColors(QColor(QStringLiteral("red")), window, 0.3);
    if (kind == QLatin1String("W"))
        return mixColors(QColor(QStringLiteral("green")), window, 0.3);
    return QColor();
}

} // namespace referencePattern
