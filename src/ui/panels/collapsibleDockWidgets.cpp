/*
 * A right-side toolbar with a vertical toggle button for each dock that is a direct child of the
 * main window at construction. A separator follows, then buttons for custom widgets registered per
 * page group. Each custom button's checkable action shows or hides its widget, and setCurrentGroup
 * shows only one group's buttons. saveState and restoreState carry the checked states of the
 * custom buttons, keyed by group and by text without "&".
 */
#include "ui/panels/collapsibleDockWidgets.h"

#include "ui/base/style.h"
#include "ui/widgets/verticalButton.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>

namespace {

// Lets a text saved with or without an accelerator mark still match.
QString withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

collapsibleDockWidgets::collapsibleDockWidgets(QMainWindow *window)
    : QToolBar(tr("Dock Widgets Toolbar"), window)
{
    setObjectName(QStringLiteral("Dock Widgets Toolbar"));
    setFloatable(false);
    setMovable(false);
    setStyleSheet(S::toolBarSS());
    window->addToolBar(Qt::RightToolBarArea, this);
    // Only docks existing now get a button. Through the dock's toggleViewAction, the button
    // toggles the dock and follows its visibility.
    for (QDockWidget *dock : window->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *button = new verticalButton(this);
        button->setDefaultAction(dock->toggleViewAction());
        button->setStyleSheet(S::verticalToolButtonSS());
        _docks << dockEntry{dock, button, addWidget(button)};
    }
    // Custom buttons are appended after this separator.
    _separator = addSeparator();
}

verticalButton *collapsibleDockWidgets::dockButton(QDockWidget *dock) const
{
    for (const dockEntry &entry : _docks) {
        if (entry.dock == dock)
            return entry.button;
    }
    return nullptr;
}

void collapsibleDockWidgets::setDockButtonVisible(QDockWidget *dock, bool visible)
{
    for (const dockEntry &entry : qAsConst(_docks)) {
        if (entry.dock == dock)
            entry.place->setVisible(visible);
    }
}

QAction *collapsibleDockWidgets::addCustomWidget(const QString &text, QWidget *widget, int group,
                                                 bool defaultVisibility)
{
    auto *action = new QAction(text, this);
    action->setCheckable(true);
    action->setChecked(defaultVisibility);
    // setChecked ran before this connection, so the widget's starting visibility is set by hand on
    // the next line.
    connect(action, &QAction::toggled, widget, &QWidget::setVisible);
    widget->setVisible(defaultVisibility);
    auto *button = new verticalButton(this);
    button->setDefaultAction(action);
    button->setStyleSheet(S::verticalToolButtonSS());
    QAction *place = addWidget(button);
    _custom << customWidget{button, action, place, widget, group};
    // While no group has been chosen (-1), every new button shows.
    place->setVisible(_group < 0 || group == _group);
    return action;
}

void collapsibleDockWidgets::setCurrentGroup(int group)
{
    _group = group;
    for (const customWidget &c : qAsConst(_custom))
        c.place->setVisible(c.group == group);
}

void collapsibleDockWidgets::setDockVisibility(QDockWidget *dock, bool visible)
{
    dock->setVisible(visible);
    setDockButtonVisible(dock, visible);
}

QVariantList collapsibleDockWidgets::saveState() const
{
    QVariantList state;
    for (const customWidget &c : _custom)
        state << QVariant(QVariantList{c.group, c.action->text(), c.action->isChecked()});
    return state;
}

void collapsibleDockWidgets::restoreState(const QVariantList &state)
{
    for (const QVariant &saved : state) {
        const QVariantList entry = saved.toList();
        if (entry.size() < 3)
            continue;
        const int group = entry.at(0).toInt();
        const QString text = withoutAmpersands(entry.at(1).toString());
        // A string "false", as text-stored settings may give back, reads as unchecked, as does
        // anything toBool treats as false.
        const bool checked = entry.at(2).toString() != QLatin1String("false") && entry.at(2).toBool();
        for (const customWidget &c : qAsConst(_custom)) {
            // Every custom widget of that group and text is updated. toggled fires only on a
            // change, so the widget's visibility is also set directly. A destroyed widget leaves
            // the QPointer null, and then only the action changes.
            if (c.group == group && withoutAmpersands(c.action->text()) == text) {
                c.action->setChecked(checked);
                if (c.widget)
                    c.widget->setVisible(checked);
            }
        }
    }
}
