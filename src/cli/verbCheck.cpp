/*
 * Implements the check verb. It opens the project without taking the lock, runs a checker over the
 * loaded models and the stored revisions file, and prints each problem with its kind tag.
 * checker::run fixes the order of the report: first what the loader reported, then the outline
 * walk (IDs, point of view, label and status), then characters, plots, world entries, and last the
 * revisions. All findings go into one list, and a non-empty list gives exit code 1, so load notes
 * alone already make a project unclean. Nothing is ever saved.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/enums.h"
#include "core/base/safeFile.h"
#include "core/storage/projectFolder.h"
#include "core/storage/zipArchive.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStandardItemModel>
#include <QTextStream>
#include <QXmlStreamReader>

static const char *checkHelp =
    "Usage: narrix-cli check PROJECT [--json]\n"
    "\n"
    "Reads a project and reports what is wrong with it:\n"
    "  - files the project should hold and does not (missing-file)\n"
    "  - files the program could not make sense of (load-warning)\n"
    "  - two outline items, characters, plots or world entries sharing an ID\n"
    "    (duplicate-id)\n"
    "  - a point of view, or a character of a plot, naming no character\n"
    "    (unknown-character)\n"
    "  - a label or status number outside the project's lists\n"
    "    (label-out-of-range, status-out-of-range)\n"
    "  - earlier versions kept for an item that no longer exists\n"
    "    (orphan-revision)\n"
    "Nothing is changed. Exit code 0 when the project is clean, 1 when\n"
    "something was found, 2 when it cannot be read at all.\n"
    "\n"
    "  --json   {\"clean\": bool, \"problems\": [{\"kind\": ..., \"message\": ...}]}\n"
    "\n"
    "Examples:\n"
    "  narrix-cli check Novel.tvr\n"
    "  narrix-cli check Novel.tvr --json | jq -r '.problems[].message'\n";

namespace {
// One finding. kind is the short tag shown before the message and used as "kind" in JSON.
struct problem {
    QString kind;
    QString message;
};

// run() appends to problems and outlineOwners and never clears them, so runCheck builds a fresh
// checker for its single run.
class checker
{
public:
    explicit checker(const cliProject &p) : project(p) {}
    QList<problem> run();

private:
    void add(const QString &kind, const QString &message) { problems << problem{kind, message}; }
    void walkOutline(const outlineItem *item);
    void duplicateIDs(const QString &what, const QMap<QString, QStringList> &owners);
    void characters();
    void plots();
    void world(const QStandardItem *item, QMap<QString, QStringList> &owners);
    void rangeOf(const outlineItem *item, int column, const QStandardItemModel *list, const QString &kind,
                 const QString &name);
    void revisions();
    QByteArray revisionsXml() const;

    // Held by reference: the cliProject must outlive the checker.
    const cliProject &project;
    QList<problem> problems;
    // Maps each outline ID to the quoted titles of the items carrying it. walkOutline fills it and
    // duplicateIDs reads it.
    QMap<QString, QStringList> outlineOwners;
};

QString quoted(const QString &title)
{
    return QStringLiteral("\"%1\"").arg(title);
}

QList<problem> checker::run()
{
    // What the loader reported comes first, so it heads the list.
    for (const QString &name : project.missing())
        add(QStringLiteral("missing-file"), QStringLiteral("%1 is missing").arg(name));
    for (const QString &note : project.notes())
        add(QStringLiteral("load-warning"), note);
    walkOutline(project.root());
    duplicateIDs(QStringLiteral("outline items"), outlineOwners);
    characters();
    plots();
    QMap<QString, QStringList> worldOwners;
    world(project.models().mdlWorld->invisibleRootItem(), worldOwners);
    duplicateIDs(QStringLiteral("world entries"), worldOwners);
    revisions();
    return problems;
}

// Recursive over all descendants; the root passed in is not recorded or checked itself.
void checker::walkOutline(const outlineItem *item)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        // Items with an empty ID are recorded too, but duplicateIDs skips the empty key.
        outlineOwners[child->ID()] << quoted(child->title());
        const QString pov = child->POV();
        // An empty point of view means none and is not checked.
        if (!pov.isEmpty() && !project.models().mdlCharacter->getCharacterByID(pov))
            add(QStringLiteral("unknown-character"),
                QStringLiteral("the point of view of %1 (ID %2) is character %3, which does not exist")
                    .arg(quoted(child->title()), child->ID(), pov));
        rangeOf(child, Outline::label, project.models().mdlLabels, QStringLiteral("label"), QStringLiteral("labels"));
        rangeOf(child, Outline::status, project.models().mdlStatus, QStringLiteral("status"), QStringLiteral("statuses"));
        walkOutline(child);
    }
}

void checker::rangeOf(const outlineItem *item, int column, const QStandardItemModel *list, const QString &kind,
                      const QString &name)
{
    // The label or status is read as text; blank means unset and passes.
    const QString value = item->data(column).toString().trimmed();
    if (value.isEmpty())
        return;
    // The valid values are 0 up to rowCount - 1. For example, with 4 rows (none plus 3 labels),
    // "3" passes, while "4", "-1" or "x" fails and the message says the project has 3 labels.
    bool isNumber = false;
    const int n = value.toInt(&isNumber);
    // Row 0 is the empty entry meaning none.
    if (isNumber && n >= 0 && n < list->rowCount())
        return;
    add(kind + QStringLiteral("-out-of-range"),
        QStringLiteral("%1 (ID %2) has %3 %4, but the project has %5 %6")
            .arg(quoted(item->title()), item->ID(), kind, value)
            .arg(qMax(0, list->rowCount() - 1))
            .arg(name));
}

// QMap keeps IDs sorted, so duplicates are reported in ID order. An example message is: outline
// items "A", "B" share the ID 7.
void checker::duplicateIDs(const QString &what, const QMap<QString, QStringList> &owners)
{
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        if (it.value().size() > 1 && !it.key().isEmpty())
            add(QStringLiteral("duplicate-id"),
                QStringLiteral("%1 %2 share the ID %3").arg(what, it.value().join(QStringLiteral(", ")), it.key()));
    }
}

void checker::characters()
{
    QMap<QString, QStringList> owners;
    const characterModel *m = project.models().mdlCharacter;
    // A character is keyed by its ID; two rows with the same ID end up in one list.
    for (int row = 0; row < m->rowCount(); ++row)
        owners[m->ID(row)] << quoted(m->name(row));
    duplicateIDs(QStringLiteral("characters"), owners);
}

void checker::plots()
{
    QMap<QString, QStringList> owners;
    const plotModel *m = project.models().mdlPlots;
    for (int row = 0; row < m->rowCount(); ++row) {
        // A plot's name and ID are read from columns of its row. Its characters are child rows
        // under the Plot::characters cell, with the character ID in column 0.
        const QString name = m->index(row, Plot::name).data().toString();
        owners[m->index(row, Plot::ID).data().toString()] << quoted(name);
        const QModelIndex chars = m->index(row, Plot::characters);
        for (int c = 0; c < m->rowCount(chars); ++c) {
            const QString id = m->index(c, 0, chars).data().toString();
            // Empty character entries are skipped rather than reported.
            if (!id.isEmpty() && !project.models().mdlCharacter->getCharacterByID(id))
                add(QStringLiteral("unknown-character"),
                    QStringLiteral("the plot %1 names character %2, which does not exist").arg(quoted(name), id));
        }
    }
    duplicateIDs(QStringLiteral("plots"), owners);
}

void checker::world(const QStandardItem *item, QMap<QString, QStringList> &owners)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        // Children hang under the World::name item, so recursion goes through it. A row without a
        // name item is skipped along with anything below it.
        const QStandardItem *child = item->child(row, World::name);
        const QStandardItem *id = item->child(row, World::ID);
        if (!child)
            continue;
        // A row with no ID item is filed under the empty key, which duplicateIDs ignores.
        owners[id ? id->text() : QString()] << quoted(child->text());
        world(child, owners);
    }
}

// Returns the bytes of revisions.xml, or an empty array on any failure, which makes revisions()
// skip silently. A zip is recognised by its first four bytes. Otherwise the file sits in a folder
// named after the project file beside it, e.g. Novel.tvr leads to Novel/revisions.xml.
QByteArray checker::revisionsXml() const
{
    // Read within the same bounds as the project itself.
    QByteArray bytes;
    if (!safeFile::read(project.path(), &bytes))
        return QByteArray();
    if (zipArchive::looksLikeZip(bytes.left(4))) {
        QList<zipEntry> entries;
        if (zipArchive::read(bytes, &entries) != zipArchive::readStatus::ok)
            return QByteArray();
        // The first archive entry named revisions.xml is used.
        for (const zipEntry &e : entries)
            if (e.name == QLatin1String("revisions.xml"))
                return e.data;
        return QByteArray();
    }
    const QFileInfo fi(project.path());
    const QString folder = QDir(fi.absolutePath()).filePath(fi.completeBaseName());
    const QString xml = folder + QStringLiteral("/revisions.xml");
    QByteArray revisions;
    // A link out of the project folder is not followed (the reader said so).
    if (!staysInside(folder, xml) || !safeFile::read(xml, &revisions))
        return QByteArray();
    return revisions;
}

// The loader drops revisions whose item is gone without a word; they are
// found again here from the stored file.
void checker::revisions()
{
    const QByteArray xml = revisionsXml();
    if (xml.isEmpty())
        return;
    QXmlStreamReader reader(xml);
    // Works as a stack: a revision is attributed to the innermost enclosing outlineItem.
    QStringList ids; // of the enclosing outlineItem elements
    QMap<QString, int> orphans;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // A revision counts as orphaned when its enclosing item has a non-empty ID that the
            // loaded outline no longer has. Its count goes up once per revision element.
            if (reader.name() == QLatin1String("outlineItem"))
                ids << reader.attributes().value(QLatin1String("ID")).toString();
            else if (reader.name() == QLatin1String("revision") && !ids.isEmpty() && !ids.last().isEmpty()
                     && !project.models().mdlOutline->getItemByID(ids.last()))
                ++orphans[ids.last()];
        } else if (reader.isEndElement() && reader.name() == QLatin1String("outlineItem") && !ids.isEmpty()) {
            // Pops on the closing tag so that sibling items do not inherit the previous ID.
            ids.removeLast();
        }
    }
    // A parse error is reported as a load-warning, and the orphans found before the error are
    // still reported.
    if (reader.hasError())
        add(QStringLiteral("load-warning"), QStringLiteral("revisions.xml cannot be read: %1").arg(reader.errorString()));
    for (auto it = orphans.begin(); it != orphans.end(); ++it)
        add(QStringLiteral("orphan-revision"),
            QStringLiteral("revisions.xml keeps %1 earlier version(s) of item %2, which no longer exists")
                .arg(it.value())
                .arg(it.key()));
}
} // namespace

static int runCheck(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--json", QString(), false}});
    if (!checkArguments(a, QStringLiteral("check"), err))
        return cliFailed;
    cliProject project;
    // Only cliFailed stops here. A project read with problems is still checked, and its notes,
    // already printed on standard error by open(), are listed again as problems.
    if (project.open(a.positional().first(), err) == cliFailed)
        return cliFailed;
    const QList<problem> problems = checker(project).run();
    if (a.isSet(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const problem &p : problems)
            list << QJsonObject{{"kind", p.kind}, {"message", p.message}};
        out << QString::fromUtf8(
            QJsonDocument(QJsonObject{{"clean", problems.isEmpty()}, {"problems", list}}).toJson(QJsonDocument::Indented));
    } else if (problems.isEmpty()) {
        out << project.path() << ": no problems found\n";
    } else {
        for (const problem &p : problems)
            out << p.kind << ": " << p.message << '\n';
        // For example, "1 problem found in ..." or "3 problems found in ...".
        out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found in " << project.path() << '\n';
    }
    // The exit code follows the checker's list only, in both output modes.
    return problems.isEmpty() ? cliOk : cliProblems;
}

cliVerb verbCheck()
{
    return {QStringLiteral("check"), QStringLiteral("report missing files, broken references and other problems"),
            QString::fromUtf8(checkHelp), runCheck};
}
