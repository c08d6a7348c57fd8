#pragma once
// Every action and menu of the main window, kept under its id (the object
// name: "actSave", "menuFile"...). Menus, tool bars and tests take them from
// here; nothing looks an action up by walking the widget tree.

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

class actionRegistry : public QObject
{
    Q_OBJECT
public:
    explicit actionRegistry(QObject *parent = nullptr);

    // A new action with the id as object name, a theme icon when `icon` is
    // given. Owned by the registry. An id is registered once.
    QAction *add(const QString &id, const QString &text, const QKeySequence &shortcut = QKeySequence(),
                 const QString &icon = QString());
    // A new menu with the id as object name, owned by `parent`.
    QMenu *addMenu(const QString &id, const QString &title, QWidget *parent, const QString &icon = QString());

    // Null for an unknown id.
    QAction *action(const QString &id) const;
    QMenu *menu(const QString &id) const;
    // In the order they were added.
    QList<QAction *> actions() const { return _actionList; }

private:
    QHash<QString, QAction *> _actions;
    QHash<QString, QMenu *> _menus;
    QList<QAction *> _actionList;
};
