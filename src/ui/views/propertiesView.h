#pragma once
// The properties of the selected outline items: the title, then a form with
// "POV", "Status", "Label", "Compile" and "Goal". One item binds every
// editor to it; several bind them to all (labels in italics); none disables
// the panel.

#include <QModelIndex>
#include <QWidget>

class QAbstractItemModel;
class QFormLayout;
class QItemSelectionModel;
class QLabel;
class QStandardItemModel;
class characterModel;
class chkOutlineCompile;
class cmbOutlineCharacterChoser;
class cmbOutlineLabelChoser;
class cmbOutlineStatusChoser;
class lineEditView;
class outlineModel;

class propertiesView : public QWidget
{
    Q_OBJECT
public:
    explicit propertiesView(QWidget *parent = nullptr);

    void setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                   QStandardItemModel *statuses);
    // The rows selected in a view (column 0, each once).
    void selectionChanged(const QItemSelectionModel *selection);
    void setIndexes(const QModelIndexList &rows);
    // The same rows for every editor of the panel (persistent once).
    void setRows(const QList<QPersistentModelIndex> &rows);
    // The POV row is for fiction only: the simple view mode hides it.
    void setPOVVisible(bool visible);

    lineEditView *txtTitle() const { return _title; }
    cmbOutlineCharacterChoser *cmbPOV() const { return _pov; }
    cmbOutlineStatusChoser *cmbStatus() const { return _status; }
    cmbOutlineLabelChoser *cmbLabel() const { return _label; }
    chkOutlineCompile *chkCompile() const { return _compile; }
    lineEditView *txtGoal() const { return _goal; }

private:
    void setLabelsItalic(bool italic);

    lineEditView *_title;
    QFormLayout *_form;
    QLabel *_povLabel;
    cmbOutlineCharacterChoser *_pov;
    cmbOutlineStatusChoser *_status;
    cmbOutlineLabelChoser *_label;
    chkOutlineCompile *_compile;
    lineEditView *_goal;
};
