#pragma once
// The XML form of a Qt table or tree model used by the legacy project format:
// <model version> with a <header> of row and column labels and a <data> of
// nested <row row=..><col col=..>text</col></row> elements; a cell's icon is
// kept as its colour, #aarrggbb.

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

class QStandardItem;
class QStandardItemModel;

// The whole model, every row included.
QByteArray tableModelToXML(const QStandardItemModel *model);

// Appends the rows declared in the header (each with the declared number of
// empty cells), then fills the cells from <data>. False, with `error`, when
// the bytes are not well-formed XML or not a model.
bool loadTableModel(QStandardItemModel *model, const QByteArray &xml, QString *error = nullptr);

// The colour written for an icon: opaque black as transparent "#00000000".
QString iconColorName(const QStandardItem *item);

// The text of a <col> element: its own text, except for the white space that
// pretty-printing puts between nested elements.
QString cellText(xmlNodePtr col);
// A row or column number from an attribute; -1 when absent, not a number or
// beyond what any project holds.
int cellNumber(xmlNodePtr element, const char *attribute);
