/*
 * Converts QStandardItemModel tables to and from nested row/col XML. Writing walks each item's
 * children with writeCells, so a cell that holds a sub-table becomes a <col> containing its own
 * <row> elements. Reading first sizes the model from how many labels the header has. fillCells
 * then creates or updates cells wherever <data> names them, and recurses into nested cells. One
 * running area counter, checked against maxTableArea, covers the header and every nested table of
 * a file. cellNumber and cellText are shared parsers, also used by the legacy character reader.
 */
#include "core/storage/tableModelXml.h"

#include "core/base/functions.h"
#include "core/base/xmlDocument.h"
#include "core/base/version.h"

#include <QCoreApplication>
#include <QStandardItemModel>

#include <memory>

namespace {

// Far beyond any real table; keeps a damaged file from asking for billions of cells.
constexpr int maxCellNumber = 100000;
// The cells all tables of one file may span together (a table is as wide and
// as long as its farthest cell): a few bytes naming row 90000 of a nested
// table must not make the model, and the next save, that large.
constexpr qint64 maxTableArea = 1000000;

// Writes every index from 0 to rows-1 and 0 to columns-1 as <row row=r><col col=c>, even where
// owner->child is null, so positions survive as attributes and an absent cell becomes a bare
// <col>. A cell with children recurses with its own size: a cell holding a 2×3 sub-table gets two
// nested rows of three cols each.
void writeCells(xmlNodePtr parent, const QStandardItem *owner, int rows, int columns)
{
    for (int r = 0; r < rows; ++r) {
        xmlNodePtr row = xmlDocument::addChild(parent, "row");
        xmlDocument::setAttribute(row, QStringLiteral("row"), QString::number(r));
        for (int c = 0; c < columns; ++c) {
            xmlNodePtr col = xmlDocument::addChild(row, "col");
            xmlDocument::setAttribute(col, QStringLiteral("col"), QString::number(c));
            const QStandardItem *cell = owner->child(r, c);
            // The empty <col> was already added above, so the reader still sees the full width of
            // the row.
            if (!cell)
                continue;
            // Only cells that have an icon get a colour attribute, so a plain cell stays free of
            // one.
            if (!cell->icon().isNull())
                xmlDocument::setAttribute(col, QStringLiteral("color"), iconColorName(cell));
            // The UTF-8 buffer is a temporary that lives until the end of the full expression,
            // which covers the xmlNodeAddContent call that copies it.
            if (!cell->text().isEmpty())
                xmlNodeAddContent(col, reinterpret_cast<const xmlChar *>(
                                           xmlDocument::cleanText(cell->text()).toUtf8().constData()));
            // Nested rows come after the cell's own text, which is why cellText reads only the
            // text before the first element.
            if (cell->hasChildren())
                writeCells(col, cell, cell->rowCount(), cell->columnCount());
        }
    }
}

// The growth of parent's table if it had a cell at (r, c).
qint64 growth(const QStandardItem *parent, int r, int c)
{
    // Example: a 3×2 table given a cell at (4, 5) becomes 5×6 and grows by 30 − 6 = 24 cells. A
    // cell inside the current bounds grows it by 0, so the result is never negative.
    const qint64 rows = qMax(parent->rowCount(), r + 1);
    const qint64 columns = qMax(parent->columnCount(), c + 1);
    return rows * columns - qint64(parent->rowCount()) * parent->columnCount();
}

// Reads the <row>/<col> elements of element into parent's children. A new cell is created only
// where none exists, and its growth is added to the shared area first. Rows or cols whose index is
// missing, not a number or out of range are skipped, along with everything they contain.
void fillCells(QStandardItem *parent, xmlNodePtr element, qint64 &area)
{
    for (xmlNodePtr row : xmlDocument::elementChildren(element, "row")) {
        const int r = cellNumber(row, "row");
        if (r < 0)
            continue;
        for (xmlNodePtr col : xmlDocument::elementChildren(row, "col")) {
            const int c = cellNumber(col, "col");
            if (c < 0)
                continue;
            QStandardItem *cell = parent->child(r, c);
            if (!cell) {
                // The area is counted before setChild, so a far-off index such as (90000, 0) is
                // refused before QStandardItem grows its row and column counts to reach it.
                area += growth(parent, r, c);
                // The return leaves only this level, and the caller's loop goes on. Because growth
                // is never negative, the area stays above the limit, so every later new cell is
                // refused as well. Existing cells can still take text.
                if (area > maxTableArea)
                    return; // a damaged file: the cells read so far are kept
                cell = new QStandardItem;
                parent->setChild(r, c, cell);
            }
            const QString text = cellText(col);
            // Empty text does not clear earlier text, so a cell created empty by loadTableModel
            // stays empty when its <col> has none.
            if (!text.isEmpty())
                cell->setText(text);
            if (xmlDocument::hasAttribute(col, "color"))
                cell->setIcon(iconFromColorString(xmlDocument::attribute(col, "color")));
            // Any element child triggers the recursion, but fillCells itself acts only on <row>
            // children.
            if (!xmlDocument::elementChildren(col).isEmpty())
                fillCells(cell, col, area);
        }
    }
}

} // namespace

// Only the exact name #ff000000 is remapped. Any other colour, including a translucent black such
// as #80000000, is written as HexArgb unchanged.
QString iconColorName(const QStandardItem *item)
{
    const QString name = iconColor(item->icon()).name(QColor::HexArgb);
    return name == QLatin1String("#ff000000") ? QStringLiteral("#00000000") : name;
}

QString cellText(xmlNodePtr col)
{
    // The text before the first nested element; what follows nested rows is
    // only the indentation of pretty-printing.
    QString text;
    bool nested = false;
    for (xmlNodePtr c = col->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            nested = true;
            break;
        }
        // CDATA sections count as text too. Comments and processing instructions are skipped.
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            text += QString::fromUtf8(reinterpret_cast<const char *>(c->content));
    }
    // Example: <col>Anna<row>…</row>\n  </col> yields "Anna", while <col>\n  <row>…</row></col>
    // yields a null string because the only text before the element is indentation. Without
    // nesting, white space is kept exactly.
    return nested && text.trimmed().isEmpty() ? QString() : text;
}

// Example: " 12 " trims to 12, while "-1", "100000" and "x" all give -1. Callers treat -1 as a
// value that is skipped or matches nothing.
int cellNumber(xmlNodePtr element, const char *attribute)
{
    bool ok = false;
    const int n = xmlDocument::attribute(element, attribute).trimmed().toInt(&ok);
    return ok && n >= 0 && n < maxCellNumber ? n : -1;
}

// Vertical labels carry their row number. Horizontal labels carry their column index, also under
// the attribute name row. loadTableModel only counts labels, so neither attribute is read back.
QByteArray tableModelToXML(const QStandardItemModel *model)
{
    xmlDocument doc("model");
    xmlDocument::setAttribute(doc.root(), QStringLiteral("version"), getVersion());
    xmlNodePtr header = xmlDocument::addChild(doc.root(), "header");
    xmlNodePtr vertical = xmlDocument::addChild(header, "vertical");
    for (int r = 0; r < model->rowCount(); ++r) {
        xmlNodePtr label = xmlDocument::addChild(vertical, "label");
        xmlDocument::setAttribute(label, QStringLiteral("row"), QString::number(r));
        xmlDocument::setAttribute(label, QStringLiteral("text"), model->headerData(r, Qt::Vertical).toString());
    }
    xmlNodePtr horizontal = xmlDocument::addChild(header, "horizontal");
    for (int c = 0; c < model->columnCount(); ++c) {
        xmlNodePtr label = xmlDocument::addChild(horizontal, "label");
        xmlDocument::setAttribute(label, QStringLiteral("row"), QString::number(c));
        xmlDocument::setAttribute(label, QStringLiteral("text"), model->headerData(c, Qt::Horizontal).toString());
    }
    xmlNodePtr data = xmlDocument::addChild(doc.root(), "data");
    // Starts from the invisible root with the model's own counts, so the top-level table is
    // written at its full size.
    writeCells(data, model->invisibleRootItem(), model->rowCount(), model->columnCount());
    return doc.toBytes();
}

// Sizing comes from the header alone: labels are counted across every <header>, <vertical> and
// <horizontal>. Three row labels and four column labels create 3 rows of 4 empty items before any
// <data> is read. appendRow adds these below any rows the model already has.
bool loadTableModel(QStandardItemModel *model, const QByteArray &xml, QString *error)
{
    std::unique_ptr<xmlDocument> doc(xmlDocument::parse(xml, error));
    if (!doc)
        return false;
    if (xmlDocument::name(doc->root()) != QLatin1String("model")) {
        if (error)
            *error = QCoreApplication::translate("loadSave", "no <model> element");
        return false;
    }
    int rows = 0;
    int columns = 0;
    for (xmlNodePtr header : xmlDocument::elementChildren(doc->root(), "header")) {
        for (xmlNodePtr v : xmlDocument::elementChildren(header, "vertical"))
            rows += xmlDocument::elementChildren(v, "label").size();
        for (xmlNodePtr h : xmlDocument::elementChildren(header, "horizontal"))
            columns += xmlDocument::elementChildren(h, "label").size();
    }
    // The product is taken in 64 bits. 50000 labels each way gives 2.5 billion, which would
    // overflow int; here it simply exceeds the limit and the file is refused before any row is
    // appended.
    qint64 area = qint64(rows) * columns;
    if (area > maxTableArea) {
        if (error)
            *error = QCoreApplication::translate("loadSave", "the table is too large");
        return false;
    }
    // Every false return happens above this point, so a refused file leaves the model untouched.
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem *> row;
        for (int c = 0; c < columns; ++c)
            row.append(new QStandardItem);
        model->appendRow(row);
    }
    // area starts at the header's size, so the cells that <data> adds beyond the header share the
    // same one-million budget.
    for (xmlNodePtr data : xmlDocument::elementChildren(doc->root(), "data"))
        fillCells(model->invisibleRootItem(), data, area);
    return true;
}
