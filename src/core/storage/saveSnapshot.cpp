#include "core/storage/saveSnapshot.h"

#include "core/history/historyFile.h"
#include "core/history/writingHistory.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/models/projectModels.h"
#include "core/models/xmlUtils.h"
#include "core/settings/projectSettings.h"
#include "core/storage/version1Characters.h"
#include "core/storage/version1Format.h"
#include "core/storage/version1Outline.h"
#include "core/storage/version1Xml.h"

#include <QCoreApplication>
#include <QSet>

#include <libxml/parser.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(loadSave)
};

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

void addCharacterFiles(characterModel *characters, QList<projectFile> *files, QList<projectMove> *moves)
{
    QSet<QString> taken; // lower case: some file systems ignore case
    for (characterModel::Character *c : characters->list()) {
        QString path = characterPath(c);
        // Two characters with the same ID and name (edited by hand), or with
        // IDs differing only by case, or whose long names were cut to the same
        // name, must not share a file.
        for (int n = 2; taken.contains(path.toLower()); ++n) {
            const QString suffix = QStringLiteral("-%1.txt").arg(n);
            path = QStringLiteral("characters/") + limitedFileName(characterPath(c).mid(11).chopped(4), suffix);
        }
        taken.insert(path.toLower());
        if (!c->lastPath.isEmpty() && c->lastPath != path)
            moves->append({c->lastPath, path});
        c->lastPath = path;
        files->append({path, utf8(characterToText(c))});
    }
}

// As abstractItem::data() answers: an unset column reads as "".
QString valueText(const QVector<QVariant> &values, int column)
{
    return column < values.size() && values.at(column).isValid() ? values.at(column).toString() : QString();
}

} // namespace

saveSnapshot saveSnapshot::take(projectModels *models, std::optional<bool> zip)
{
    saveSnapshot s;
    s._zip = zip.has_value() ? *zip : projectSettings::instance()->saveToZip();
    outlineItem *root = static_cast<outlineItem *>(models->mdlOutline->rootItem);
    if (outlineDepth(root) > maxOutlineLevels) {
        s._refusal = Tr::tr("The outline is nested more than %1 levels deep and cannot be saved; move some of its "
                            "items up a level.")
                         .arg(maxOutlineLevels);
        return s;
    }
    s._head.append({QStringLiteral("TAVRIN"), QByteArrayLiteral("1")});
    s._head.append({QStringLiteral("infos.txt"), utf8(infosToText(models->mdlFlatData))});
    s._head.append({QStringLiteral("summary.txt"), utf8(summaryToText(models->mdlFlatData))});
    s._head.append({QStringLiteral("status.txt"), utf8(statusToText(models->mdlStatus))});
    s._head.append({QStringLiteral("labels.txt"), utf8(labelsToText(models->mdlLabels))});
    addCharacterFiles(models->mdlCharacter, &s._head, &s._moves);

    // The paths first: they set the items' last paths, which the revisions keep.
    QHash<const outlineItem *, QString> files;
    visitOutlineFiles(root, &s._moves,
                      [&files](const QString &path, const outlineItem *o) { files.insert(o, path); });
    QList<QPair<const outlineItem *, int>> pending{{root, 0}};
    while (!pending.isEmpty()) {
        const auto next = pending.takeLast();
        const outlineItem *o = next.first;
        s._outline.append({next.second, files.value(o), o->_lastPath, o->storedValues(), o->revisions()});
        const QList<abstractItem *> &children = o->children();
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append({static_cast<const outlineItem *>(children.at(i)), next.second + 1});
    }
    s._revisions = projectSettings::instance()->keepRevisions();

    s._tail.append({QStringLiteral("world.opml"), worldToOPML(models->mdlWorld)});
    s._tail.append({QStringLiteral("plots.xml"), plotsToXML(models->mdlPlots)});
    s._tail.append({QStringLiteral("settings.txt"), utf8(projectSettings::instance()->save())});
    // The writing history is written once it holds something (or was read):
    // a project nobody wrote in keeps its files as they were.
    if (models->history && !models->history->isEmpty())
        s._tail.append({historyFile::name(), utf8(historyFile::write(*models->history))});
    // The worker thread builds XML: libxml2 must be set up on this one first.
    xmlInitParser();
    s._valid = true;
    return s;
}

QList<projectFile> saveSnapshot::files() const
{
    QList<projectFile> files = _head;
    files.reserve(_head.size() + _outline.size() + _tail.size() + 1);
    for (const item &i : _outline) {
        if (!i.file.isEmpty())
            files.append({i.file, outlineToMMD(i.values).toUtf8()});
    }
    if (_revisions)
        files.append({QStringLiteral("revisions.xml"), revisionsXml()});
    files.append(_tail);
    return files;
}

// What abstractModel::saveToXML() writes for the outline, from the snapshot.
QByteArray saveSnapshot::revisionsXml() const
{
    const QStringList &names = outlineItem::columnNames();
    static const QList<int> excluded{Outline::wordCount, Outline::goal, Outline::goalPercentage, Outline::revisions};
    QList<xmlNode *> open; // the element of each depth above the current item
    xmlNode *root = nullptr;
    for (const item &i : _outline) {
        xmlNode *node = xmlNewNode(nullptr, BAD_CAST "outlineItem");
        for (int col = 0; col < names.size(); ++col) {
            if (excluded.contains(col))
                continue;
            const QString value = valueText(i.values, col);
            if (!value.isEmpty() || col == Outline::compile)
                xmlUtils::setAttribute(node, names.at(col).toUtf8().constData(), value);
        }
        xmlUtils::setAttribute(node, "lastPath", i.lastPath);
        for (const outlineItem::revision &r : i.revisions) {
            xmlNode *element = xmlNewChild(node, nullptr, BAD_CAST "revision", nullptr);
            xmlUtils::setAttribute(element, "timestamp", QString::number(r.timestamp));
            xmlUtils::setAttribute(element, "text", r.text);
        }
        open = open.mid(0, i.depth);
        if (open.isEmpty())
            root = node;
        else
            xmlAddChild(open.last(), node);
        open.append(node);
    }
    if (!root)
        return QByteArray();
    const xmlUtils::docPtr doc = xmlUtils::newDocument(root);
    return xmlUtils::pretty(doc.get());
}
