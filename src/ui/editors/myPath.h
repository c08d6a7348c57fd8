#pragma once
// The path of the text in the distraction-free editor's top bar: a flat
// button per item from below the root down to the text, folders followed by
// " > ". A button opens a menu of that item's siblings, to move to another
// of their texts.

#include <QList>
#include <QModelIndex>
#include <QWidget>

class QHBoxLayout;
class QMenu;
class QPushButton;

class myPath : public QWidget
{
    Q_OBJECT
public:
    explicit myPath(QWidget *parent = nullptr);
    // Shows the path of the item; without `fullPath`, folders are left out.
    void setItem(const QModelIndex &index, bool fullPath);
    QList<QPushButton *> buttons() const { return _buttons; }
    // The siblings of the item (the caller owns the menu): the item itself
    // checked and disabled, siblings without a text disabled, the others
    // choosing their first text.
    QMenu *siblingsMenu(const QModelIndex &item);

signals:
    void itemChosen(const QModelIndex &index);

private:
    void clear();
    QHBoxLayout *_layout;
    QList<QPushButton *> _buttons;
};
