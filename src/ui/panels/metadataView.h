#pragma once
// The panel beside the editor: four folding groups for the items selected
// in the outline tree: "Properties" (a propertiesView), "Summary" (the
// one-line summary and the full summary), "Notes / References" and
// "Revisions" (the earlier versions of one text). Several selected items
// keep the properties editable; summary, notes and revisions need one.

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QVariant>
#include <QWidget>

class QItemSelectionModel;
class QStandardItemModel;
class MDEditCompleter;
class characterModel;
class collapsibleGroupBox2;
class lineEditView;
class outlineModel;
class propertiesView;
class revisionsPanel;

class metadataView : public QWidget
{
    Q_OBJECT
public:
    explicit metadataView(QWidget *parent = nullptr);

    void setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                   QStandardItemModel *statuses);
    void setDict(const QString &dict);
    void toggleSpellcheck(bool on);
    // The open state of the four groups, then the revisions panel's own.
    QVariant saveState() const;
    void restoreState(const QVariant &state);

    propertiesView *properties() const { return _properties; }
    lineEditView *txtSummarySentence() const { return _summarySentence; }
    MDEditCompleter *txtSummaryFull() const { return _summaryFull; }
    MDEditCompleter *txtNotes() const { return _notes; }
    revisionsPanel *revisions() const { return _revisions; }
    QList<collapsibleGroupBox2 *> groups() const { return _groups; }

public slots:
    // Follows a view's selection; connected to its selection model and to
    // its clicks.
    void selectionChanged(const QItemSelectionModel *selection);
    void setIndexes(const QModelIndexList &rows);

private:
    collapsibleGroupBox2 *addGroup(const QString &title, QWidget *content);

    propertiesView *_properties;
    lineEditView *_summarySentence;
    MDEditCompleter *_summaryFull;
    MDEditCompleter *_notes;
    revisionsPanel *_revisions;
    QList<collapsibleGroupBox2 *> _groups;
    QList<QPersistentModelIndex> _last;
};
