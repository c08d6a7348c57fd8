/*
 * A format's identity plus the shortcode table that escapes and descapes apply pair by pair; the
 * default table shows a line break as a backslash followed by "n".
 */
#include "core/compile/engine/basicFormat.h"

basicFormat::basicFormat(const QString &name, const QString &description, const QString &icon)
    : name(name), description(description), icon(icon)
{
}

basicFormat::~basicFormat() = default;

QList<QPair<QString, QString>> basicFormat::shortcodes() const
{
    return {{QStringLiteral("\n"), QStringLiteral("\\n")}};
}

QString basicFormat::escapes(const QString &text) const
{
    QString result = text;
    for (const auto &pair : shortcodes())
        result.replace(pair.first, pair.second);
    return result;
}

// Because this replaces the other way, a backslash-n the writer types also becomes a line break.
QString basicFormat::descapes(const QString &text) const
{
    QString result = text;
    for (const auto &pair : shortcodes())
        result.replace(pair.second, pair.first);
    return result;
}

bool basicFormat::isValid() const
{
    return true;
}
