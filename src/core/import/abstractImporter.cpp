/*
 * Behaviour shared by every importer: the registry key, folder detection from the file filter, and
 * the store of declared settings with the values given for them, from which value answers before
 * falling back to defaults.
 */
#include "core/import/abstractImporter.h"

abstractImporter::~abstractImporter() = default;

QString abstractImporter::key() const
{
    // For example, engine "Pandoc" and name "HTML" give "Pandoc:HTML".
    return QStringLiteral("%1:%2").arg(engine(), name());
}

bool abstractImporter::takesFolder() const
{
    return fileFormat() == QLatin1String("<<folder>>");
}

void abstractImporter::addSetting(const QString &name, const QString &type, const QString &label,
                                  const QVariant &defaultValue, const QString &tooltip, const QVariant &min,
                                  const QVariant &max, const QString &vals, const QString &suffix)
{
    setting s{name, type, label, defaultValue, tooltip, min, max,
              vals.isEmpty() ? QStringList() : vals.split(QLatin1Char('|')), suffix};
    // Declaring a name again replaces its setting but keeps its first place in settingsList.
    if (!_settings.contains(name))
        _settingsList << name;
    _settings.insert(name, s);
}

const abstractImporter::setting *abstractImporter::getSetting(const QString &name) const
{
    auto it = _settings.constFind(name);
    return it == _settings.constEnd() ? nullptr : &it.value();
}

QVariant abstractImporter::value(const QString &name) const
{
    auto given = _values.constFind(name);
    if (given != _values.constEnd())
        return given.value();
    const setting *s = getSetting(name);
    if (!s)
        return QVariant();
    // A choice without a default answers the first choice, as its combo box would.
    if (!s->defaultValue.isValid() && !s->vals.isEmpty())
        return s->vals.first();
    return s->defaultValue;
}

bool abstractImporter::setValue(const QString &name, const QVariant &value)
{
    const setting *s = getSetting(name);
    if (!s)
        return false;
    // A type containing "combo" only takes a value whose text is one of its choices; other types
    // take any value unchecked.
    if (s->type.contains(QLatin1String("combo")) && !s->vals.contains(value.toString()))
        return false;
    _values.insert(name, value);
    return true;
}
