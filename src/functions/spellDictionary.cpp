/*
 * Holds one replaceable dictionary factory in a function-local static and asks it for dictionaries
 * by name; while no factory is set, every lookup yields null.
 */
#include "functions/spellDictionary.h"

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
