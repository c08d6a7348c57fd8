#pragma once
// What the story pages share: their layout (a list column beside the tabs
// of the current entry, in a splitter from edge to edge), the filter field
// above a list, the add and remove buttons below it, and the "Next" button of
// the guided steps.

#include <QList>
#include <QPair>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace pageWidgets {

QLineEdit *filterEdit(QWidget *parent, const QString &objectName);
// A row with an add button ("plusicon.png") and a remove button
// ("minus.png"), stretched to the right.
QHBoxLayout *addRemoveRow(QWidget *parent, const QString &addName, const QString &removeName, QPushButton **add,
                          QPushButton **remove);
QPushButton *nextButton(QWidget *parent, const QString &objectName);

// The list column of a page: the filter field above `list`, which takes the
// room, and the add / remove row below it, which `more` (when given) ends.
QWidget *listColumn(QWidget *list, const QString &filterName, QLineEdit **filter, const QString &addName,
                    const QString &removeName, QPushButton **add, QPushButton **remove, QWidget *more = nullptr);
// The tabs of the current entry, (page, title) in order; disabled until
// there is an entry.
QTabWidget *entryTabs(const QString &objectName, const QList<QPair<QWidget *, QString>> &tabs);
// Fills `page` with a horizontal splitter from edge to edge holding `parts`,
// (widget, stretch factor) in order.
void splitPage(QWidget *page, const QString &splitterName, const QList<QPair<QWidget *, int>> &parts);

} // namespace pageWidgets
