/*
 * Free functions that build the parts the story pages repeat: a filter field, an add/remove button
 * row, a Next button, a list column made of these, a disabled tab widget and a splitter filling a
 * page. Buttons and the filter come back through pointer-to-pointer arguments so callers keep them
 * for their connections. listColumn, entryTabs and the button row are made without a parent and
 * get one when put into a layout or splitter.
 */
#include "ui/pages/pageWidgets.h"

#include "core/base/functions.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pageWidgets {

QLineEdit *filterEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Strings are translated in the "MainWindow" context, shared by every page that uses these
    // helpers.
    edit->setPlaceholderText(QCoreApplication::translate("MainWindow", "Filter"));
    edit->setClearButtonEnabled(true);
    return edit;
}

QHBoxLayout *addRemoveRow(QWidget *parent, const QString &addName, const QString &removeName, QPushButton **add,
                          QPushButton **remove)
{
    // Created without a parent; the caller must add it to a layout, which then owns it.
    auto *row = new QHBoxLayout;
    *add = new QPushButton(parent);
    (*add)->setObjectName(addName);
    (*add)->setIcon(QIcon(appPath(QStringLiteral("tavrin/psdIcons/plusicon.png"))));
    (*add)->setToolTip(QCoreApplication::translate("MainWindow", "Add"));
    (*add)->setFlat(true);
    *remove = new QPushButton(parent);
    (*remove)->setObjectName(removeName);
    (*remove)->setIcon(QIcon(appPath(QStringLiteral("tavrin/psdIcons/minus.png"))));
    (*remove)->setToolTip(QCoreApplication::translate("MainWindow", "Remove"));
    (*remove)->setFlat(true);
    row->addWidget(*add);
    row->addWidget(*remove);
    // The stretch keeps both buttons at the left edge.
    row->addStretch(1);
    return row;
}

QPushButton *nextButton(QWidget *parent, const QString &objectName)
{
    auto *next = new QPushButton(QCoreApplication::translate("MainWindow", "Next"), parent);
    next->setObjectName(objectName);
    next->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
    return next;
}

QWidget *listColumn(QWidget *list, const QString &filterName, QLineEdit **filter, const QString &addName,
                    const QString &removeName, QPushButton **add, QPushButton **remove, QWidget *more)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    *filter = filterEdit(column, filterName);
    layout->addWidget(*filter);
    // Stretch 1 gives the list all spare height.
    layout->addWidget(list, 1);
    QHBoxLayout *buttons = addRemoveRow(column, addName, removeName, add, remove);
    // Added after the stretch, so it sits at the right end of the row.
    if (more)
        buttons->addWidget(more);
    layout->addLayout(buttons);
    return column;
}

QTabWidget *entryTabs(const QString &objectName, const QList<QPair<QWidget *, QString>> &tabs)
{
    auto *tabWidget = new QTabWidget;
    tabWidget->setObjectName(objectName);
    for (const auto &tab : tabs)
        tabWidget->addTab(tab.first, tab.second);
    tabWidget->setEnabled(false);
    return tabWidget;
}

void splitPage(QWidget *page, const QString &splitterName, const QList<QPair<QWidget *, int>> &parts)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(splitterName);
    // The stretch factor index is the widget's position, which holds because parts are added in
    // order; plotPanel's {20, 60, 30} makes the tabs twice as wide as the summary box.
    for (int i = 0; i < parts.size(); ++i) {
        splitter->addWidget(parts.at(i).first);
        splitter->setStretchFactor(i, parts.at(i).second);
    }
    layout->addWidget(splitter);
}

} // namespace pageWidgets
