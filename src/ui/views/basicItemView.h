#pragma once
// The item editor under the outline table: "POV:" and the POV choice,
// "Goal:" and the goal, the one-line summary and, under "Few sentences
// summary:", the full summary. One or several selected items are edited at
// once.

#include <QModelIndex>
#include <QWidget>

class QItemSelectionModel;
class QLabel;
class QStandardItemModel;
class MDEditCompleter;
class characterModel;
class cmbOutlineCharacterChoser;
class lineEditView;
class outlineModel;

class basicItemView : public QWidget
{
    Q_OBJECT
public:
    explicit basicItemView(QWidget *parent = nullptr);

    void setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                   QStandardItemModel *statuses);
    void setDict(const QString &dict);
    void toggleSpellcheck(bool on);
    void setPOVVisible(bool visible);

    cmbOutlineCharacterChoser *cmbPOV() const { return _pov; }
    lineEditView *txtGoal() const { return _goal; }
    lineEditView *txtSummarySentence() const { return _summarySentence; }
    MDEditCompleter *txtSummaryFull() const { return _summaryFull; }

public slots:
    void selectionChanged(const QItemSelectionModel *selection);
    void setIndexes(const QModelIndexList &rows);

private:
    QLabel *_povLabel;
    cmbOutlineCharacterChoser *_pov;
    lineEditView *_goal;
    lineEditView *_summarySentence;
    MDEditCompleter *_summaryFull;
};
