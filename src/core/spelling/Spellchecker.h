#pragma once
// The spell checker: one facade over interchangeable back ends (Enchant,
// SymSpell, the frequency checker, in that order). It lists the back ends
// and their dictionaries, names dictionaries "<library>:<dictionary>",
// chooses a default, and hands out one shared dictionary object per name,
// so that every editor using a dictionary sees the words added in another.
//
// Everything is static; dictionary objects live until the process ends.

#include "core/spelling/BasicDictionary.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class Spellchecker
{
public:
    using libraryList = QList<QPair<QString, QString>>;
    using dictionaryList = QList<QPair<QString, QStringList>>;

    // The back ends, in order; the three of the program until changed.
    static const QList<BasicDictionary::library> &implementations();
    static void registerImplementation(const BasicDictionary::library &type);
    // No back end at all, and no dictionary object kept (tests start from here).
    static void clearImplementations();
    // Forgets the dictionary objects and what the back ends listed (after
    // dictionaries were installed or lists fetched).
    static void rescan();

    static bool isInstalled();
    // Every registered back end's library name with its requirement text.
    static libraryList supportedLibraries();
    static QStringList availableLibraries();
    // Each installed back end's library name with its dictionaries.
    static dictionaryList availableDictionaries();
    static QString normalizeDictName(const QString &lib, const QString &name);
    // The first default dictionary of the back ends in order, as a full
    // name; "" when there is none.
    static QString getDefaultDictionary();
    static QString getLibraryURL(const QString &lib);
    static QMap<QString, QString> getLibraryURLs();

    // The shared object of a dictionary ("Enchant:en_US", or "en_US" for
    // the first back end's; "" for the default). Null when no installed back
    // end offers that dictionary or it cannot be made; a failure is not
    // kept, so a later call tries again.
    static std::shared_ptr<BasicDictionary> getDictionary(const QString &name);
    // True when an installed back end offers the dictionary of that full name.
    static bool isAvailable(const QString &name);
    // The dictionary to use for a stored name: that one where this machine
    // offers it, else the default ("" when there is none).
    static QString dictionaryInForce(const QString &storedName);

private:
    // A name split into library and dictionary, the library filled in.
    static QPair<QString, QString> splitName(const QString &name);
};
