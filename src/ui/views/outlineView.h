#pragma once
// The outline table: the outline as a tree with columns (title, POV, label,
// status, compile flag, word count, goal, progress), with the shared context
// menu, item commands and drag and drop of the outline views. The columns
// shown are those of the project setting "outlineViewColumns"; the table
// follows it and its "Outline" colouring as they change.

#include "ui/views/dndView.h"
#include "ui/views/outlineBasics.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

class QStandardItemModel;
class characterModel;

class outlineView : public dndItemView<QTreeView>, public outlineBasics
{
    Q_OBJECT
    Q_INTERFACES(documentActions)
public:
    explicit outlineView(QWidget *parent = nullptr, characterModel *characters = nullptr,
                         QStandardItemModel *labels = nullptr, QStandardItemModel *status = nullptr);

    // Set before setModel: the delegates are made with them.
    void setModelCharacters(characterModel *characters);
    void setModelLabels(QStandardItemModel *labels);
    void setModelStatus(QStandardItemModel *status);

    void setModel(QAbstractItemModel *model) override;
    void setRootIndex(const QModelIndex &index) override;
    // Shows exactly the columns listed in "outlineViewColumns".
    void hideColumns();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void replaceDelegate(int column, QAbstractItemDelegate *delegate);
    // Fits the columns sized by their contents to the rows in sight.
    void fitColumns();

    QPointer<characterModel> _characters;
    QPointer<QStandardItemModel> _labels;
    QPointer<QStandardItemModel> _status;
    // Columns are fitted once per burst of changes: fitted on every single
    // change, setting a value on thousands of items would cost a pass over
    // the rows in sight for each of them.
    QTimer _fitTimer;
    QList<QMetaObject::Connection> _modelConnections;
};
