#pragma once
// What the POV, label and status combo boxes of the properties panels share:
// bound to one column of one or several outline items, they show the common
// value or, when the items differ, a first entry "Various". Only a choice of
// the user writes (`activated`), never a selection made by the program;
// "Various" and the group headings write nothing and bring the previous
// entry back (Qt 5 lets the wheel and the arrow keys land on headings that
// are enabled but not selectable, and reports them as activated).

#include <QComboBox>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;
class modelBinding;

class cmbOutlineChoser : public QComboBox
{
    Q_OBJECT
public:
    cmbOutlineChoser(int column, QWidget *parent = nullptr);

    // The list the entries come from (characters, labels or statuses) and
    // the outline model.
    void setModels(QAbstractItemModel *list, QAbstractItemModel *outline);
    void setCurrentModelIndex(const QModelIndex &index);
    void setCurrentModelIndexes(const QModelIndexList &indexes);
    // Rows shared with the other editors of a panel, read in this column.
    void setCurrentModelRows(const QList<QPersistentModelIndex> &rows);
    modelBinding *binding() const { return _binding; }
    bool showsVarious() const { return _various; }

public slots:
    // Builds the entries again from the list, then selects the bound value.
    void rebuild();
    // Selects the entry of the bound value, or "Various".
    void updateSelection();

protected:
    QAbstractItemModel *listModel() const { return _list; }
    // Adds the entries of the list; each entry's data is the value it writes.
    virtual void fillEntries() = 0;
    // The entry shown for a stored value.
    virtual int entryForValue(const QVariant &value) const;
    // Makes an entry a heading: readable but never chosen.
    void addHeading(const QString &text);

private:
    void userChose(int index);
    void showVarious(bool on);

    modelBinding *_binding;
    QPointer<QAbstractItemModel> _list;
    bool _various = false;
    QList<QMetaObject::Connection> _listConnections;
};
