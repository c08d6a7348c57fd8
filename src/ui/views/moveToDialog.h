#pragma once
// Organize › Move to…: the writer picks the folder that receives the selected
// items, anywhere in the outline (Move Up and Move Down stay within a folder).
// Folders inside the moved items are not offered: an item cannot go into
// itself.

#include <QDialog>
#include <QModelIndexList>
#include <QString>

#include <functional>
#include <optional>

class QTreeWidget;
class abstractItem;
class abstractModel;

class moveToDialog : public QDialog
{
    Q_OBJECT
public:
    // One folder the items may go to: its ID (empty for the whole book) and
    // its path of titles.
    struct place {
        QString ID;
        QString path;
    };
    // Answers in place of the dialog (tests): the ID chosen among the
    // offered places, or nothing for Cancel.
    using chooser = std::function<std::optional<QString>(const QList<place> &offered)>;
    static void setChooser(chooser c);

    // The folder chosen for `moving`, or nothing when the writer cancelled or
    // no folder can take them.
    static std::optional<QModelIndex> choose(QWidget *parent, abstractModel *model, const QModelIndexList &moving);
    // Moves `moving` to the end of a folder the writer chooses, as one step of
    // the history; false when nothing moved.
    static bool moveChosen(QWidget *parent, abstractModel *model, const QModelIndexList &moving);

private:
    moveToDialog(QWidget *parent, const QList<place> &offered);
    std::optional<QString> chosenID() const;

    static QList<place> placesFor(abstractModel *model, const QModelIndexList &moving);

    QTreeWidget *_folders;
};
