/*
 * Builds the importer registry and looks importers up by key or name. Every call of makeImporters
 * makes fresh instances, and makeImporter builds the whole list, then keeps only the match.
 * shownImporterWord translates the fixed keys that are plain words into the user's language and
 * returns any other string unchanged.
 */
#include "core/import/importers.h"

#include "core/import/HTMLPandocImporter.h"
#include "core/import/LaTeXPandocImporter.h"
#include "core/import/OPMLPandocImporter.h"
#include "core/import/docXPandocImporter.h"
#include "core/import/ePubPandocImporter.h"
#include "core/import/folderImporter.h"
#include "core/import/markdownImporter.h"
#include "core/import/markdownPandocImporter.h"
#include "core/import/mindMapImporter.h"
#include "core/import/odtPandocImporter.h"
#include "core/import/opmlImporter.h"
#include "core/import/rstPandocImporter.h"

#include <QCoreApplication>

std::vector<std::unique_ptr<abstractImporter>> makeImporters()
{
    std::vector<std::unique_ptr<abstractImporter>> list;
    // Internal importers first, then the pandoc ones; makeImporter's first-match rule depends on
    // this order.
    list.emplace_back(new markdownImporter);
    list.emplace_back(new folderImporter);
    list.emplace_back(new opmlImporter);
    list.emplace_back(new mindMapImporter);
    list.emplace_back(new markdownPandocImporter);
    list.emplace_back(new odtPandocImporter);
    list.emplace_back(new ePubPandocImporter);
    list.emplace_back(new docXPandocImporter);
    list.emplace_back(new HTMLPandocImporter);
    list.emplace_back(new rstPandocImporter);
    list.emplace_back(new LaTeXPandocImporter);
    list.emplace_back(new OPMLPandocImporter);
    return list;
}

std::unique_ptr<abstractImporter> makeImporter(const QString &key)
{
    // A key with a colon, such as "Internal:OPML", is matched against key() only; one without a
    // colon is also tried against name(), both ignoring case.
    const bool byName = !key.contains(QLatin1Char(':'));
    for (auto &importer : makeImporters()) {
        // The match is moved out of the temporary list, and the other instances are destroyed with
        // it; when several share a name, the earliest in the list wins.
        if (importer->key().compare(key, Qt::CaseInsensitive) == 0 ||
            (byName && importer->name().compare(key, Qt::CaseInsensitive) == 0))
            return std::move(importer);
    }
    return nullptr;
}

QString shownImporterWord(const QString &key)
{
    // QT_TRANSLATE_NOOP only marks the words for extraction under the "importers" context; the
    // loop below translates them at run time.
    static const char *const words[] = {
        QT_TRANSLATE_NOOP("importers", "Internal"), QT_TRANSLATE_NOOP("importers", "Folder"),
        QT_TRANSLATE_NOOP("importers", "Mind Map"), QT_TRANSLATE_NOOP("importers", "Text"),
        // Choices of the pandoc import: stored as pandoc names them, shown in
        // the writer's language.
        QT_TRANSLATE_NOOP("importers", "markdown"), QT_TRANSLATE_NOOP("importers", "auto"),
        QT_TRANSLATE_NOOP("importers", "none"), QT_TRANSLATE_NOOP("importers", "preserve")};
    for (const char *word : words) {
        // An exact, case-sensitive match: "folder" is not a listed word and comes back unchanged.
        if (key == QLatin1String(word))
            return QCoreApplication::translate("importers", word);
    }
    return key;
}
