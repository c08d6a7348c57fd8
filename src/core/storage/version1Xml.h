#pragma once
// The XML side of project format version 1: "world.opml" (the world tree) and
// "plots.xml" (plots with their characters and steps). Both models are Qt
// standard item models whose columns follow the World and Plot enumerations.

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>

class QStandardItem;
class QStandardItemModel;

// Member names of the column enumerations, in column order; they are the
// attribute names of the XML files.
const QStringList &worldMembers();
const QStringList &plotMembers();
const QStringList &plotStepMembers();

// One cell per member, each holding the element's attribute of that name (or
// nothing); other attributes are ignored.
QList<QStandardItem *> getStandardItemRowFromXMLEnum(xmlNodePtr element, const QStringList &members);
// The same for a world element, with the rows of its child elements appended
// below the first cell, at every depth (walked without recursion).
QList<QStandardItem *> getOutlineItem(xmlNodePtr element, const QStringList &members);

// Append the elements of the rows under `parent` to `element` and return it.
xmlNodePtr addWorldItem(xmlNodePtr element, const QStandardItemModel *model, const QModelIndex &parent = QModelIndex());
xmlNodePtr addPlotItem(xmlNodePtr element, const QStandardItemModel *model, const QModelIndex &parent = QModelIndex());

QByteArray worldToOPML(const QStandardItemModel *world);
QByteArray plotsToXML(const QStandardItemModel *plots);

// Append the rows stored in the file to the model. False, with `error`, when
// the bytes are not well-formed XML or nest elements more than
// xmlDocument::maxDepth levels; the model is then left unchanged. True with
// `error` set when a part was left out (elements below the steps of a plot).
bool appendWorld(QStandardItemModel *world, const QByteArray &opml, QString *error = nullptr);
bool appendPlots(QStandardItemModel *plots, const QByteArray &xml, QString *error = nullptr);
