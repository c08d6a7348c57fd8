/*
 * Creates actions and menus and records each under its id for lookup by action and menu. Actions
 * are also appended to a list that keeps creation order for actions().
 */
#include "ui/actions/actionRegistry.h"

#include <QAction>
#include <QMenu>

actionRegistry::actionRegistry(QObject *parent)
    : QObject(parent)
{
}

QAction *actionRegistry::add(const QString &id, const QString &text, const QKeySequence &shortcut,
                             const QString &icon)
{
    // The duplicate check runs only in debug builds; in release, insert replaces the hash entry
    // while the list keeps both actions.
    Q_ASSERT(!_actions.contains(id));
    auto *action = new QAction(text, this);
    action->setObjectName(id);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (!icon.isEmpty())
        action->setIcon(QIcon::fromTheme(icon));
    _actions.insert(id, action);
    _actionList << action;
    return action;
}

QMenu *actionRegistry::addMenu(const QString &id, const QString &title, QWidget *parent, const QString &icon)
{
    Q_ASSERT(!_menus.contains(id));
    // The menu's QObject parent is the given widget, so the registry only stores the pointer and
    // never deletes it.
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(id);
    if (!icon.isEmpty())
        menu->setIcon(QIcon::fromTheme(icon));
    _menus.insert(id, menu);
    return menu;
}

QAction *actionRegistry::action(const QString &id) const
{
    return _actions.value(id);
}

QMenu *actionRegistry::menu(const QString &id) const
{
    return _menus.value(id);
}
