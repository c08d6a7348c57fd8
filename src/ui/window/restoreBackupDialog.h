#pragma once
// File > Restore from backup...: the automatic backups of the open project,
// newest first, with their date, words and size. The one chosen is written
// as a new project file beside the original, under a name of its own
// ("<project> (backup <date> <time>).tvr", never over anything), and opened
// through the session, which closes (and saves) the current project first.

#include "core/project/backupStore.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class projectSession;

class restoreBackupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit restoreBackupDialog(projectSession *session, QWidget *parent = nullptr);

    // Shows the dialog for the session's project and restores the backup chosen.
    static void run(projectSession *session, QWidget *parent);

    QTreeWidget *list() const { return _list; }
    // Restores the selected backup and opens it; false (with the reason
    // shown) when nothing was opened.
    bool restoreSelected();

private:
    void fill();

    projectSession *_session;
    QList<backupEntry> _entries;
    QTreeWidget *_list = nullptr;
    QLabel *_note = nullptr;
    QDialogButtonBox *_buttons = nullptr;
};
