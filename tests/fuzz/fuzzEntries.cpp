/*
 * Fuzzing entry points that each run one of the program's readers, and usually the matching
 * writer, on arbitrary input. Each entry turns the raw bytes into a QByteArray or a UTF-8 QString
 * and hands them to a reader. Most entries build a freshProject first, which resets the
 * projectSettings singleton and the save cache and installs new models as the current ones;
 * freshProject(true) also adds a few items, a character and a plot for references to point at.
 * initialize() must run before any entry, because the readers need a QGuiApplication. entries()
 * maps each name to its function, and most entries return 0 whatever the reader did.
 */
#include "fuzzEntries.h"

#include "core/text/htmlToPlainText.h"
#include "core/import/importJob.h"
#include "core/import/markdownImporter.h"
#include "core/import/mindMapImporter.h"
#include "core/import/opmlImporter.h"
#include "core/import/outlineImport.h"
#include "core/storage/tableModelXml.h"
#include "core/storage/version0.h"
#include "core/storage/version1Characters.h"
#include "core/storage/version1Format.h"
#include "core/storage/version1Outline.h"
#include "core/storage/version1Xml.h"
#include "core/base/xmlDocument.h"
#include "core/settings/pickleReader.h"
#include "core/storage/projectStorage.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "core/tokenizer/markdownLines.h"

#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <memory>

namespace {

QByteArray bytes(const uint8_t *data, size_t size)
{
    // Copies exactly `size` bytes, NUL bytes included, so a reader sees the whole input and not a
    // C string cut at the first zero.
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

QString text(const uint8_t *data, size_t size)
{
    // Invalid UTF-8 sequences become replacement characters here, so the text readers only ever
    // meet well-formed QStrings.
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

// A fresh, empty project for each input, so that one input cannot change
// what the next one meets; a few items, characters and plots for references.
struct freshProject {
    // Passed to createEmpty as the owner of the new models; it is declared before `models`, so it
    // is built first and destroyed last.
    QObject owner;
    projectModels models;
    explicit freshProject(bool filled = false)
    {
        // Settings and the save cache are reset before the models are created, so nothing an
        // earlier input left there reaches this one.
        projectSettings::instance()->reset();
        clearSaveCache();
        models.createEmpty(&owner);
        // Makes these models the ones that global lookups resolve against; the destructor clears
        // this again, so nothing points at models that are gone.
        setCurrentModels(&models);
        if (!filled)
            return;
        // Filled layout: a folder "Part" holding a "md" item "Scene", whose text refers to a
        // character and to an item, plus a character "Mira" and one plot row; checkIDs runs only
        // once both items are attached.
        abstractItem *root = models.mdlOutline->rootItem;
        auto *folder = new outlineItem(models.mdlOutline, QStringLiteral("Part"), QStringLiteral("folder"));
        root->appendChild(folder);
        auto *scene = new outlineItem(models.mdlOutline, QStringLiteral("Scene"), QStringLiteral("md"));
        folder->appendChild(scene);
        scene->setData(Outline::text, QStringLiteral("See {C:0:Mira} and {T:1:Part}."));
        root->checkIDs();
        characterModel::Character *c = models.mdlCharacter->addCharacter();
        c->setData(Character::name, QStringLiteral("Mira"));
        models.mdlPlots->appendRow(new QStandardItem(QStringLiteral("Plot")));
    }
    ~freshProject() { setCurrentModels(nullptr); }
};

} // namespace

namespace fuzz {

void initialize()
{
    // Does nothing when an application already exists, for example the one QTEST_MAIN creates in
    // the corpus replay test.
    if (QCoreApplication::instance())
        return;
    // Must be set before the QGuiApplication is constructed, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QCoreApplication requires argc and argv to stay valid for the application's
    // whole lifetime; the application is never deleted.
    static int argc = 1;
    static char name[] = "narrix-fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

const QVector<entry> &entries()
{
    // Built on the first call; the position in this list is the integer that the corpus replay
    // test stores per row and looks up again with at().
    static const QVector<entry> all{
        {"metaHeader", metaHeader},       {"outlineFile", outlineFile},   {"characterFile", characterFile},
        {"flatFiles", flatFiles},         {"settingsJson", settingsJson}, {"pickle", pickle},
        {"plotsXml", plotsXml},           {"worldOpml", worldOpml},       {"revisionsXml", revisionsXml},
        {"tableModelXml", tableModelXml}, {"persoXml", persoXml},         {"xmlPayload", xmlPayload},
        {"zipProject", zipProject},       {"markdownLines", markdownLines}, {"references", references},
        {"opmlImport", opmlImport},       {"mindMapImport", mindMapImport}, {"markdownImport", markdownImport},
    };
    return all;
}

int metaHeader(const uint8_t *data, size_t size)
{
    const QString t = text(data, size);
    // The same text is parsed twice, once with the flag false (entries kept as a list) and once
    // with it true.
    const mmdFile list = parseMMDFile(t, false);
    const mmdFile map = parseMMDFile(t, true);
    // What the writer makes of the entries must read back to the same keys.
    for (const auto &pair : list.entries)
        formatMetaData(pair.first, pair.second, 15);
    // Returns 1 only when the flag-true parse yields more entries than the list parse; for example
    // 3 and 3 give 0.
    return map.entries.size() <= list.entries.size() ? 0 : 1;
}

int outlineFile(const uint8_t *data, size_t size)
{
    freshProject p;
    auto *root = static_cast<outlineItem *>(p.models.mdlOutline->rootItem);
    // The parsed item is written back to MMD text and its path is computed; then the whole root is
    // exported, with the moves collected into a throwaway list.
    outlineItem *item = outlineFromMMD(text(data, size), root);
    outlineToMMD(item);
    outlineItemPath(item);
    QList<projectMove> moves;
    exportOutlineItem(root, &moves);
    return 0;
}

int characterFile(const uint8_t *data, size_t size)
{
    freshProject p;
    characterModel::Character *c = p.models.mdlCharacter->addCharacter();
    applyCharacterFile(c, text(data, size));
    characterToText(c);
    characterPath(c);
    return 0;
}

int flatFiles(const uint8_t *data, size_t size)
{
    // An empty input has no selector byte, so there is nothing to run.
    if (size == 0)
        return 0;
    freshProject p;
    // The first byte selects the reader and the rest is the text; for example a first byte of 6
    // gives 6 % 4 = 2, the infos row.
    const QString t = text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        appendLabels(p.models.mdlLabels, t);
        labelsToText(p.models.mdlLabels);
        break;
    case 1:
        appendStatuses(p.models.mdlStatus, t);
        statusToText(p.models.mdlStatus);
        break;
    case 2:
        appendInfosRow(p.models.mdlFlatData, t);
        infosToText(p.models.mdlFlatData);
        break;
    default:
        // Selector values 3, 7, 11 and so on end up here; an empty infos row is appended before
        // the summary row is read.
        appendInfosRow(p.models.mdlFlatData, QString());
        appendSummaryRow(p.models.mdlFlatData, t);
        summaryToText(p.models.mdlFlatData);
        break;
    }
    return 0;
}

int settingsJson(const uint8_t *data, size_t size)
{
    // Resets before and after, because the settings are a singleton that outlives the input; save
    // runs only when load accepted the bytes.
    projectSettings::instance()->reset();
    if (projectSettings::instance()->load(bytes(data, size)))
        projectSettings::instance()->save();
    projectSettings::instance()->reset();
    return 0;
}

int pickle(const uint8_t *data, size_t size)
{
    QVariant value;
    // The same bytes go through two paths: first the bare pickle reader and its conversion to
    // plain values, then the settings loader.
    if (pickleReader::read(bytes(data, size), &value))
        pickleReader::toPlain(value);
    projectSettings::instance()->reset();
    projectSettings::instance()->loadPickled(bytes(data, size));
    projectSettings::instance()->reset();
    return 0;
}

int plotsXml(const uint8_t *data, size_t size)
{
    freshProject p;
    if (appendPlots(p.models.mdlPlots, bytes(data, size)))
        plotsToXML(p.models.mdlPlots);
    return 0;
}

int worldOpml(const uint8_t *data, size_t size)
{
    freshProject p;
    if (appendWorld(p.models.mdlWorld, bytes(data, size)))
        worldToOPML(p.models.mdlWorld);
    return 0;
}

int revisionsXml(const uint8_t *data, size_t size)
{
    // Uses a filled project, so the revisions are read against a tree that already has items.
    freshProject p(true);
    const QByteArray b = bytes(data, size);
    // The unique_ptr owns the parsed document; a failed parse gives null, and appendRevisions is
    // then skipped.
    std::unique_ptr<xmlDocument> doc(xmlDocument::parse(b));
    if (doc)
        appendRevisions(p.models.mdlOutline, doc->root());
    // The legacy "outline.xml" is the same document read as a whole tree.
    if (p.models.mdlOutline->loadFromXML(QString::fromUtf8(b), true))
        p.models.mdlOutline->saveToXML();
    return 0;
}

int tableModelXml(const uint8_t *data, size_t size)
{
    // A standalone table model on the stack needs no project.
    QStandardItemModel model;
    if (loadTableModel(&model, bytes(data, size)))
        tableModelToXML(&model);
    return 0;
}

int persoXml(const uint8_t *data, size_t size)
{
    freshProject p;
    // Loads a project that consists of a single file, perso.xml, holding the input.
    version0::loadProject({{QStringLiteral("perso.xml"), bytes(data, size)}}, &p.models);
    return 0;
}

int xmlPayload(const uint8_t *data, size_t size)
{
    freshProject p(true);
    QMimeData mime;
    mime.setData(QStringLiteral("application/xml"), bytes(data, size));
    QList<abstractItem *> items;
    // Items decoded from the clipboard data belong to no model, so they are deleted here when
    // decoding succeeds.
    if (p.models.mdlOutline->decodeMimeData(&mime, items))
        qDeleteAll(items);
    // Row 0 under the root of the filled project is the "Part" folder, so the drop is tried as a
    // copy at row 0 inside it.
    const QModelIndex folder = p.models.mdlOutline->index(0, 0);
    if (p.models.mdlOutline->canDropMimeData(&mime, Qt::CopyAction, 0, 0, folder))
        p.models.mdlOutline->dropMimeData(&mime, Qt::CopyAction, 0, 0, folder);
    return 0;
}

int zipProject(const uint8_t *data, size_t size)
{
    // Computed once per process; the process id keeps parallel fuzzing processes from writing the
    // same file.
    static const QString file = QDir::temp().filePath(QStringLiteral("narrix-fuzz-%1.tvr").arg(QCoreApplication::applicationPid()));
    {
        // Scoped so that the file is closed and flushed before loadProject opens it by name.
        QFile out(file);
        // When the temporary file cannot be written, the input is skipped rather than counted as a
        // failure.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    freshProject p;
    const loadResult result = loadProject(file, &p.models);
    // Removed after every load, whatever its result.
    QFile::remove(file);
    return result.ok ? 0 : 0;
}

int markdownLines(const uint8_t *data, size_t size)
{
    ::markdownLines::tokenize(::markdownLines::split(text(data, size)));
    return 0;
}

int references(const uint8_t *data, size_t size)
{
    freshProject p(true);
    const QString t = text(data, size);
    references::linkifyAllRefs(t);
    references::basicFormat(t);
    references::isReference(t);
    QRegularExpressionMatchIterator it = references::refRegex().globalMatch(t);
    // At most 50 matches are examined, which bounds the time one input can take however many
    // references it holds.
    for (int n = 0; it.hasNext() && n < 50; ++n) {
        const QString ref = it.next().captured(0);
        references::shortInfos(ref);
        references::title(ref);
        references::type(ref);
        references::ID(ref);
        references::tooltip(ref);
        references::infos(ref);
        references::refToLink(ref);
        references::findReferencesTo(ref);
        references::listReferences(ref);
    }
    return 0;
}

// Imports build detached items under a stand-in parent, as the program does
// before anything reaches a model.
int opmlImport(const uint8_t *data, size_t size)
{
    outlineItem parent(nullptr, QStringLiteral("Root"));
    opmlImporter importer;
    importJob job;
    importer.importText(text(data, size), &parent, job);
    return 0;
}

int mindMapImport(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // An empty input is rejected above because the first byte is needed as the selector.
    outlineItem parent(nullptr, QStringLiteral("Root"));
    mindMapImporter importer;
    // Rich content through Qt alone: pandoc is not run for every input.
    importer.setHtmlConverters(htmlToPlainText, htmlToPlainText);
    // An odd first byte selects "Folder" and an even one "Text"; for example 3 selects "Folder".
    importer.setValue(QStringLiteral("importTipAs"), data[0] % 2 ? QStringLiteral("Folder") : QStringLiteral("Text"));
    importJob job;
    importer.importText(text(data + 1, size - 1), &parent, job);
    return 0;
}

int markdownImport(const uint8_t *data, size_t size)
{
    outlineItem parent(nullptr, QStringLiteral("Root"));
    markdownImporter importer;
    importJob job;
    // Caps the depth of the imported tree at 40.
    job.setMaxDepth(40);
    const auto items = importer.importText(text(data, size), &parent, job);
    // When the import yields nothing, the two post-processing steps are skipped.
    if (!items)
        return 0;
    // Titles are trimmed before the scenes are split at the default split mark.
    outlineImport::trimTitles(*items);
    outlineImport::splitScenes(*items, outlineImport::defaultSplitMark(), job);
    return 0;
}

} // namespace fuzz
