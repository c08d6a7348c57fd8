#include "core/spelling/spellDictionary.h"

#include "core/settings/projectSettings.h"

static spellDictionaryProvider &provider()
{
    static spellDictionaryProvider p;
    return p;
}

void setSpellDictionaryProvider(spellDictionaryProvider p)
{
    provider() = std::move(p);
}

spellDictionaryPtr getDictionary(const QString &name)
{
    if (!provider())
        return nullptr;
    return provider()(name);
}

static QString &sessionName()
{
    static QString name;
    return name;
}

void setSessionDictionary(const QString &name)
{
    sessionName() = name;
}

QString sessionDictionary()
{
    return sessionName().isEmpty() ? settings::value(QStringLiteral("dict")).toString() : sessionName();
}
