/*
 * Implements the facade over one registry for the whole process. The registry holds the back-end
 * descriptions in order and the dictionary objects already made, keyed by full name. It also
 * keeps, per back end, whether it is installed and what it listed; each is asked once and kept
 * until rescan(). Names are split at the first colon, and a bare name goes to the first registered
 * back end. getDictionary returns the kept object when there is one. Otherwise it makes one only
 * for a dictionary its installed back end lists, and keeps it for later callers.
 */
#include "core/spelling/Spellchecker.h"

#include "core/spelling/EnchantDictionary.h"
#include "core/spelling/FrequencyDictionary.h"
#include "core/spelling/SymSpellDictionary.h"
#include "core/base/logging.h"

#include <QHash>

namespace {
struct registry {
    // This order decides defaults and bare names: Enchant first, then SymSpell, then the frequency
    // checker.
    QList<BasicDictionary::library> types{EnchantDictionary::type(), SymSpellDictionary::type(),
                                          FrequencyDictionary::type()};
    QHash<QString, std::shared_ptr<BasicDictionary>> dictionaries;
    // What each back end listed, asked once: listing asks the disk (and
    // Enchant its providers), and the menus and every new editor want it.
    QHash<QString, QStringList> listed;
    QHash<QString, bool> installed;
};

registry &reg()
{
    // A function-local static, so the registry and its back-end list are built on first use.
    static registry r;
    return r;
}

// A back end without isInstalled counts as not installed. The answer, true or false, is kept, so
// the back end is asked once until rescan().
bool installed(const BasicDictionary::library &l)
{
    auto it = reg().installed.constFind(l.name);
    if (it == reg().installed.constEnd())
        it = reg().installed.insert(l.name, l.isInstalled && l.isInstalled());
    return it.value();
}

// An uninstalled back end lists nothing, and that empty list is kept as well.
QStringList listed(const BasicDictionary::library &l)
{
    auto it = reg().listed.constFind(l.name);
    if (it == reg().listed.constEnd())
        it = reg().listed.insert(l.name, installed(l) && l.availableDictionaries ? l.availableDictionaries()
                                                                                 : QStringList());
    return it.value();
}

// Returns the first installed back end of that name. An unknown library and an uninstalled one
// both give null.
const BasicDictionary::library *installedLibrary(const QString &name)
{
    for (const BasicDictionary::library &l : reg().types) {
        if (l.name == name && installed(l))
            return &l;
    }
    return nullptr;
}
} // namespace

const QList<BasicDictionary::library> &Spellchecker::implementations()
{
    return reg().types;
}

// A new back end can change defaults and listings, so everything kept is forgotten.
void Spellchecker::registerImplementation(const BasicDictionary::library &type)
{
    reg().types << type;
    rescan();
}

void Spellchecker::clearImplementations()
{
    reg().types.clear();
    rescan();
}

// Clearing the map only drops the registry's share of each object. Editors still holding one keep
// using it, but the next getDictionary makes a new object.
void Spellchecker::rescan()
{
    reg().dictionaries.clear();
    reg().listed.clear();
    reg().installed.clear();
}

bool Spellchecker::isInstalled()
{
    for (const BasicDictionary::library &l : reg().types) {
        if (installed(l))
            return true;
    }
    return false;
}

Spellchecker::libraryList Spellchecker::supportedLibraries()
{
    libraryList out;
    for (const BasicDictionary::library &l : reg().types)
        out << qMakePair(l.name, l.requirement);
    return out;
}

QStringList Spellchecker::availableLibraries()
{
    QStringList out;
    for (const BasicDictionary::library &l : reg().types) {
        if (installed(l))
            out << l.name;
    }
    return out;
}

Spellchecker::dictionaryList Spellchecker::availableDictionaries()
{
    dictionaryList out;
    for (const BasicDictionary::library &l : reg().types) {
        if (installed(l))
            out << qMakePair(l.name, listed(l));
    }
    return out;
}

// Nothing is checked: ("Enchant", "en_US") gives "Enchant:en_US" whether or not it exists.
QString Spellchecker::normalizeDictName(const QString &lib, const QString &name)
{
    return QStringLiteral("%1:%2").arg(lib, name);
}

// A back end whose default is "" is skipped, so one with no dictionaries passes the choice on to
// the next.
QString Spellchecker::getDefaultDictionary()
{
    for (const BasicDictionary::library &l : reg().types) {
        if (!installed(l) || !l.defaultDictionary)
            continue;
        const QString d = l.defaultDictionary();
        if (!d.isEmpty())
            return normalizeDictName(l.name, d);
    }
    return QString();
}

QString Spellchecker::getLibraryURL(const QString &lib)
{
    for (const BasicDictionary::library &l : reg().types) {
        if (l.name == lib)
            return l.url;
    }
    return QString();
}

QMap<QString, QString> Spellchecker::getLibraryURLs()
{
    QMap<QString, QString> out;
    for (const BasicDictionary::library &l : reg().types)
        out.insert(l.name, l.url);
    return out;
}

QPair<QString, QString> Spellchecker::splitName(const QString &name)
{
    // Splits at the first colon, so "SymSpell:a:b" gives library "SymSpell" and dictionary "a:b".
    // Without a colon, the first registered back end's name is filled in, or "" when there is
    // none.
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return qMakePair(name.left(colon), name.mid(colon + 1));
    const QString first = reg().types.isEmpty() ? QString() : reg().types.first().name;
    return qMakePair(first, name);
}

bool Spellchecker::isAvailable(const QString &name)
{
    const QPair<QString, QString> parts = splitName(name);
    const BasicDictionary::library *l = installedLibrary(parts.first);
    return l && listed(*l).contains(parts.second);
}

QString Spellchecker::dictionaryInForce(const QString &storedName)
{
    // The stored name comes back in full form. With the default order, a stored "en_US" becomes
    // "Enchant:en_US" when Enchant offers it.
    if (!storedName.isEmpty() && isAvailable(storedName)) {
        const QPair<QString, QString> parts = splitName(storedName);
        return normalizeDictName(parts.first, parts.second);
    }
    return getDefaultDictionary();
}

std::shared_ptr<BasicDictionary> Spellchecker::getDictionary(const QString &name)
{
    // An empty name means the default; when there is no default either, nothing is made.
    const QString wanted = name.isEmpty() ? getDefaultDictionary() : name;
    if (wanted.isEmpty())
        return nullptr;
    const QPair<QString, QString> parts = splitName(wanted);
    // The key is the full name, so "en_US" and "Enchant:en_US" share one object.
    const QString full = normalizeDictName(parts.first, parts.second);
    const auto cached = reg().dictionaries.constFind(full);
    if (cached != reg().dictionaries.constEnd())
        return cached.value();
    const BasicDictionary::library *l = installedLibrary(parts.first);
    // Only a dictionary the back end lists: the name may come from a
    // project file, and it becomes a file name in the user's data folder.
    if (!l || !l->create || !listed(*l).contains(parts.second))
        return nullptr;
    std::shared_ptr<BasicDictionary> d;
    // A constructor that throws is logged and treated like one that gives null, so nothing is
    // kept.
    try {
        d = l->create(parts.second);
    } catch (const std::exception &e) {
        qCWarning(lcSpelling) << "cannot open the dictionary" << full << ':' << e.what();
        d = nullptr;
    }
    if (d)
        reg().dictionaries.insert(full, d);
    return d;
}
