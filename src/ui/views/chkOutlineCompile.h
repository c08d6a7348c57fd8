#pragma once
// The compile check box of the properties panel: checked when the bound
// items are included in the compilation (their own flag and their folders'),
// partly checked when they differ. Only a click of the user writes, and it
// writes a full state (2 or 0), never the partial one; afterwards the box
// shows what the model holds, so ticking a text that a folder excludes does
// not look done: the box stays unticked and its tooltip names the folder.

#include <QCheckBox>
#include <QModelIndex>

class QAbstractItemModel;
class modelBinding;

class chkOutlineCompile : public QCheckBox
{
    Q_OBJECT
public:
    explicit chkOutlineCompile(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setCurrentModelIndex(const QModelIndex &index);
    void setCurrentModelIndexes(const QModelIndexList &indexes);
    // Rows shared with the other editors of a panel, read in this column.
    void setCurrentModelRows(const QList<QPersistentModelIndex> &rows);
    modelBinding *binding() const { return _binding; }

public slots:
    void updateState();

protected:
    void nextCheckState() override;

private:
    void userClicked();
    // The title of the nearest folder that excludes an item, or empty.
    static QString excludingFolder(const QModelIndex &index);

    modelBinding *_binding;
};
