/*
 * Keeps the one registered dictionary provider in a function-local static and passes the session
 * dictionary to and from the project settings.
 */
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
    // An empty provider means none is registered yet.
    if (!provider())
        return nullptr;
    return provider()(name);
}

void setSessionDictionary(const QString &name)
{
    projectSettings::instance()->setSessionDictionary(name);
}

QString sessionDictionary()
{
    return projectSettings::instance()->dictionaryInForce();
}
