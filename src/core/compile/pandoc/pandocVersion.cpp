#include "core/compile/pandoc/pandocVersion.h"

#include <QRegularExpression>

pandocVersion pandocVersion::fromText(const QString &firstLine)
{
    static const QRegularExpression re(QStringLiteral("^pandoc\\S*\\s+(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = re.match(firstLine.trimmed());
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

bool pandocVersion::atLeast(int maj, int min, int pat) const
{
    // A program that does not say its version is taken for a current one.
    if (!isKnown())
        return true;
    if (major != maj)
        return major > maj;
    if (minor != min)
        return minor > min;
    return patch >= pat;
}
