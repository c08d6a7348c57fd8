#pragma once
// The earlier versions of one outline text: listed newest first with their
// age and date, compared with the current text (or shown as they were),
// restored, deleted or cleared.
//
// A row stands for one entry of the item's revisions by its position, and
// remembers the entry itself: several entries may share a second, and an
// action on a row whose entry has gone (thinned, deleted elsewhere) does
// nothing but refresh the list. The item is held by a persistent index, so
// an action never reaches another item.

#include <QDateTime>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QAction;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTimer;
class outlineItem;
class outlineModel;

class revisionsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit revisionsPanel(QWidget *parent = nullptr);

    void setModel(outlineModel *model);
    void setCurrentModelIndex(const QModelIndex &index);
    QModelIndex currentModelIndex() const { return _index; }

    // "3 days ago": the age of a revision made at `then`, seen at `now`.
    static QString readableDelta(const QDateTime &then, const QDateTime &now);

    // The four display options in menu order: show modifications, show
    // ancient version, show spaces, show modifications only.
    QVariant saveState() const;
    void restoreState(const QVariant &state);

    QListWidget *list() const { return _list; }
    QTextBrowser *view() const { return _view; }
    QPushButton *restoreButton() const { return _btnRestore; }
    QPushButton *deleteButton() const { return _btnDelete; }
    QPushButton *optionsButton() const { return _btnOptions; }
    QAction *showModificationsAction() const { return _actShowDiff; }
    QAction *showAncientVersionAction() const { return _actShowVersion; }
    QAction *showSpacesAction() const { return _actShowSpaces; }
    QAction *modificationsOnlyAction() const { return _actDiffOnly; }

    // Position in the item's revisions of the entry the current row stands
    // for; -1 without a current row or when the entry has gone.
    int currentRevisionPosition() const;

public slots:
    // Rebuilds the list from the item's revisions, newest first, keeping the
    // current entry current when it is still there.
    void update();
    // The ages of the entries shown, against the time now.
    void refreshAges();
    void showDiff();
    void restore();
    void deleteRevision();
    // Deletes every revision of the item, after asking.
    void clearAll();

signals:
    // Before a restore: every editor writes what it holds back into the
    // models, so that the text the restore replaces is the whole current text.
    void writeBackRequested();

private:
    // Over a row: "Restore", "Delete"; then "Clear all" when there is a row.
    void showListMenu(const QPoint &pos);
    outlineItem *item() const;
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void updateOptions();
    void clearView();
    void setButtonsEnabled(bool enabled);

    QPointer<outlineModel> _model;
    QPersistentModelIndex _index;
    QMetaObject::Connection _modelConnection;
    QTimer *_updateTimer = nullptr;
    QTimer *_ageTimer = nullptr;
    QListWidget *_list = nullptr;
    QTextBrowser *_view = nullptr;
    QPushButton *_btnOptions = nullptr;
    QPushButton *_btnRestore = nullptr;
    QPushButton *_btnDelete = nullptr;
    QAction *_actShowDiff = nullptr;
    QAction *_actShowVersion = nullptr;
    QAction *_actShowSpaces = nullptr;
    QAction *_actDiffOnly = nullptr;
};
