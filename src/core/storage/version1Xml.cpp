/*
 * Converts the world and plot models to and from XML through the xmlDocument wrapper. Writing
 * turns each row of a model into one element whose attributes are the columns named by
 * worldMembers() or plotMembers(). Plot characters become one comma-joined attribute, and plot
 * steps become child "step" elements. Reading goes the other way: each element yields one row via
 * getStandardItemRowFromXMLEnum(), world children hang below the first cell, and plot characters
 * and steps are rebuilt as child rows of their own cells. The member lists must keep the column
 * order of the Plot enumeration, which the code uses as column indexes.
 */
#include "core/storage/version1Xml.h"

#include "core/base/enums.h"
#include "core/base/xmlDocument.h"

#include <QCoreApplication>
#include <QPair>
#include <QStandardItemModel>

#include <memory>

namespace {

QString cellText(const QStandardItemModel *model, int row, int column, const QModelIndex &parent)
{
    // An index outside the model gives an invalid QVariant, so a missing cell reads as an empty
    // string.
    return model->index(row, column, parent).data().toString();
}

QString joinedChildTexts(const QStandardItem *cell)
{
    // A missing child keeps its place as an empty text, so children "3", none and "5" join to
    // "3,,5"; appendPlots() splits on the same comma and turns the gap into an empty child item.
    QStringList texts;
    for (int r = 0; r < cell->rowCount(); ++r) {
        const QStandardItem *child = cell->child(r, 0);
        texts << (child ? child->text() : QString());
    }
    return texts.join(QLatin1Char(','));
}

void addSteps(xmlNodePtr plotElement, const QStandardItem *steps)
{
    // Every step row becomes one "step" element with all plotStepMembers() attributes, written
    // even when empty, unlike plot and world attributes; a missing cell is written as an empty
    // attribute.
    for (int r = 0; r < steps->rowCount(); ++r) {
        xmlNodePtr step = xmlDocument::addChild(plotElement, "step");
        for (int c = 0; c < plotStepMembers().size(); ++c) {
            const QStandardItem *cell = steps->child(r, c);
            xmlDocument::setAttribute(step, plotStepMembers().at(c), cell ? cell->text() : QString());
        }
    }
}

} // namespace

// Each list is built once, on the first call; its position i is column i of the model and names
// the XML attribute of that column.
const QStringList &worldMembers()
{
    static const QStringList names{QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("description"),
                                   QStringLiteral("passion"), QStringLiteral("conflict")};
    return names;
}

const QStringList &plotMembers()
{
    static const QStringList names{QStringLiteral("name"),        QStringLiteral("ID"),
                                   QStringLiteral("importance"),  QStringLiteral("characters"),
                                   QStringLiteral("description"), QStringLiteral("result"),
                                   QStringLiteral("steps"),       QStringLiteral("summary")};
    return names;
}

const QStringList &plotStepMembers()
{
    static const QStringList names{QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("meta"),
                                   QStringLiteral("summary")};
    return names;
}

// Gives exactly members.size() new cells in member order; the caller owns them until they are
// appended to a model or an item.
QList<QStandardItem *> getStandardItemRowFromXMLEnum(xmlNodePtr element, const QStringList &members)
{
    QList<QStandardItem *> row;
    for (const QString &member : members)
        row.append(new QStandardItem(xmlDocument::attribute(element, member)));
    return row;
}

QList<QStandardItem *> getOutlineItem(xmlNodePtr element, const QStringList &members)
{
    // Walked with a list of its own rather than the stack, and each row
    // added to a parent not yet in a model, so that any depth costs linear
    // time.
    QList<QStandardItem *> row = getStandardItemRowFromXMLEnum(element, members);
    // pending is popped from its end, but that order does not matter: each element's children are
    // appended to its first cell in document order inside the inner loop.
    QList<QPair<xmlNodePtr, QStandardItem *>> pending{{element, row.first()}};
    while (!pending.isEmpty()) {
        const QPair<xmlNodePtr, QStandardItem *> next = pending.takeLast();
        for (xmlNodePtr child : xmlDocument::elementChildren(next.first)) {
            const QList<QStandardItem *> childRow = getStandardItemRowFromXMLEnum(child, members);
            next.second->appendRow(childRow);
            pending.append({child, childRow.first()});
        }
    }
    return row;
}

xmlNodePtr addWorldItem(xmlNodePtr element, const QStandardItemModel *model, const QModelIndex &parent)
{
    // Recurses for every row with children, nesting their "outline" elements; empty cells get no
    // attribute at all.
    for (int r = 0; r < model->rowCount(parent); ++r) {
        xmlNodePtr outline = xmlDocument::addChild(element, "outline");
        for (int c = 0; c < worldMembers().size(); ++c) {
            const QString value = cellText(model, r, c, parent);
            if (!value.isEmpty())
                xmlDocument::setAttribute(outline, worldMembers().at(c), value);
        }
        const QModelIndex first = model->index(r, 0, parent);
        if (model->hasChildren(first))
            addWorldItem(outline, model, first);
    }
    return element;
}

xmlNodePtr addPlotItem(xmlNodePtr element, const QStandardItemModel *model, const QModelIndex &parent)
{
    // An invalid parent means the top level, which the model exposes as its invisible root item;
    // only the rows directly under it become "plot" elements.
    const QStandardItem *parentItem = parent.isValid() ? model->itemFromIndex(parent) : model->invisibleRootItem();
    for (int r = 0; r < parentItem->rowCount(); ++r) {
        xmlNodePtr plot = xmlDocument::addChild(element, "plot");
        const QStandardItem *steps = nullptr;
        for (int c = 0; c < plotMembers().size(); ++c) {
            const QStandardItem *cell = parentItem->child(r, c);
            if (!cell)
                continue;
            const QString &member = plotMembers().at(c);
            // The characters cell contributes only its children, joined with commas, never its own
            // text; without children the attribute is left out.
            if (c == Plot::characters) {
                if (cell->hasChildren())
                    xmlDocument::setAttribute(plot, member, joinedChildTexts(cell));
                continue;
            }
            // The steps cell is kept for child elements only when it has rows, and its own text is
            // then still written as an attribute if it has any.
            if (c == Plot::steps) {
                if (!cell->hasChildren())
                    continue;
                steps = cell;
            }
            if (!cell->text().isEmpty())
                xmlDocument::setAttribute(plot, member, cell->text());
        }
        if (steps)
            addSteps(plot, steps);
    }
    return element;
}

QByteArray worldToOPML(const QStandardItemModel *world)
{
    // The world goes under opml/body, where appendWorld() looks for it: the element children of
    // each "body" below the root.
    xmlDocument doc("opml");
    xmlDocument::setAttribute(doc.root(), QStringLiteral("version"), QStringLiteral("1.0"));
    xmlNodePtr body = xmlDocument::addChild(doc.root(), "body");
    addWorldItem(body, world);
    return doc.toBytes();
}

QByteArray plotsToXML(const QStandardItemModel *plots)
{
    // Plots sit directly below the root element, which appendPlots() reads as its element
    // children.
    xmlDocument doc("root");
    addPlotItem(doc.root(), plots);
    return doc.toBytes();
}

bool appendWorld(QStandardItemModel *world, const QByteArray &opml, QString *error)
{
    // Parsing comes before anything is appended, so a parse failure leaves the model unchanged;
    // the unique_ptr frees the document on every return.
    std::unique_ptr<xmlDocument> doc(xmlDocument::parse(opml, error));
    if (!doc)
        return false;
    // Only element children of the root named "body" are read; rows of several bodies are appended
    // in document order.
    for (xmlNodePtr body : xmlDocument::elementChildren(doc->root(), "body")) {
        for (xmlNodePtr element : xmlDocument::elementChildren(body))
            world->appendRow(getOutlineItem(element, worldMembers()));
    }
    return true;
}

bool appendPlots(QStandardItemModel *plots, const QByteArray &xml, QString *error)
{
    std::unique_ptr<xmlDocument> doc(xmlDocument::parse(xml, error));
    if (!doc)
        return false;
    bool nestedDeeper = false;
    for (xmlNodePtr element : xmlDocument::elementChildren(doc->root())) {
        // The Plot enumeration values index this row, so plotMembers() must list characters and
        // steps at those positions.
        QList<QStandardItem *> row = getStandardItemRowFromXMLEnum(element, plotMembers());
        QStandardItem *characters = row.at(Plot::characters);
        // A stored "3, 5" becomes child items "3" and "5" of the characters cell, whose own text
        // is cleared.
        if (!characters->text().isEmpty()) {
            const QStringList ids = characters->text().split(QLatin1Char(','));
            characters->setText(QString());
            for (const QString &id : ids)
                characters->appendRow(new QStandardItem(id.trimmed()));
        }
        QStandardItem *steps = row.at(Plot::steps);
        // Every element child of a plot, whatever its name, is read as one step row below the
        // steps cell.
        for (xmlNodePtr step : xmlDocument::elementChildren(element)) {
            steps->appendRow(getStandardItemRowFromXMLEnum(step, plotStepMembers()));
            nestedDeeper = nestedDeeper || !xmlDocument::elementChildren(step).isEmpty();
        }
        plots->appendRow(row);
    }
    // A plot holds steps and nothing deeper: what a hand or another tool put
    // below a step is not read, and the writer is told so.
    if (nestedDeeper && error)
        *error = QCoreApplication::translate("loadSave", "elements nested below the steps of a plot were not read");
    // True even when the notice above was set, since every plot and its steps were appended.
    return true;
}
