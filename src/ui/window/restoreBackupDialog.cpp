/*
 * A modal dialog that lists the session's backups and restores one. fill copies the backup entries
 * into _entries and adds one row per entry in the same order, so a row's index picks its entry.
 * run shows the dialog only when a project is open. If the dialog is accepted, restoreSelected
 * copies the chosen backup to a new path through backupStore and loads that copy through the
 * session.
 */
#include "ui/window/restoreBackupDialog.h"

#include "core/project/backupPreferences.h"
#include "core/project/backupService.h"
#include "ui/base/dialogs.h"
#include "ui/base/statusMessage.h"
#include "ui/session/projectSession.h"

#include <QDialogButtonBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

restoreBackupDialog::restoreBackupDialog(projectSession *session, QWidget *parent)
    : QDialog(parent)
    , _session(session)
{
    setObjectName(QStringLiteral("restoreBackupDialog"));
    setWindowTitle(tr("Restore from backup"));

    _note = new QLabel(this);
    _note->setObjectName(QStringLiteral("lblBackupNote"));
    _note->setWordWrap(true);
    _note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    _list = new QTreeWidget(this);
    _list->setObjectName(QStringLiteral("lstBackups"));
    _list->setRootIsDecorated(false);
    _list->setUniformRowHeights(true);
    _list->setHeaderLabels({tr("Date"), tr("Words"), tr("Size")});
    _list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    _list->header()->setStretchLastSection(false);

    _buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    _buttons->button(QDialogButtonBox::Open)->setText(tr("Open as a new project"));
    connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts the dialog just as the Open button does.
    connect(_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    // Open is enabled only while a row is current.
    connect(_list, &QTreeWidget::currentItemChanged, this,
            [this] { _buttons->button(QDialogButtonBox::Open)->setEnabled(_list->currentItem()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(_note);
    layout->addWidget(_list, 1);
    layout->addWidget(_buttons);
    resize(560, 420);
    fill();
}

void restoreBackupDialog::fill()
{
    const QString project = _session->currentProject();
    // _entries keeps the order that backups() returns, and row i shows _entries[i];
    // restoreSelected relies on that.
    _entries = _session->backups()->backups();
    const QString folder = QDir::toNativeSeparators(backupService::folderFor(project, backupPreferences::load()));
    const QString name = QFileInfo(project).fileName();
    // With no backup, the note says when backups are made; otherwise it explains that a restore
    // opens a copy. Both texts name the backup folder.
    _note->setText(_entries.isEmpty()
                       ? tr("There is no backup of %1 yet. Backups are made when the project is closed and while "
                            "it changes, in %2.")
                             .arg(name, folder)
                       : tr("The backup you choose opens as a new project beside %1; the project itself is left "
                            "as it is. Backups are kept in %2.")
                             .arg(name, folder));
    const QLocale locale;
    _list->clear();
    for (const backupEntry &e : qAsConst(_entries)) {
        auto *row = new QTreeWidgetItem(_list);
        const QDateTime local = e.time.toLocalTime();
        // The date uses the locale's short format, then two spaces, then a 24-hour time with
        // seconds.
        row->setText(0, locale.toString(local.date(), QLocale::ShortFormat) + QLatin1String("  ") +
                            local.time().toString(QStringLiteral("HH:mm:ss")));
        row->setText(1, locale.toString(e.words));
        // The size comes from the locale, for example 1536 bytes shown as "1.50 KiB".
        row->setText(2, locale.formattedDataSize(e.size));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(0, QDir::toNativeSeparators(e.path));
    }
    _list->resizeColumnToContents(1);
    _list->resizeColumnToContents(2);
    // The first row is made current so Open restores it directly; with an empty list nothing is
    // current and Open stays disabled.
    if (_list->topLevelItemCount() > 0)
        _list->setCurrentItem(_list->topLevelItem(0));
    _buttons->button(QDialogButtonBox::Open)->setEnabled(_list->currentItem());
}

bool restoreBackupDialog::restoreSelected()
{
    // The row is -1 when nothing is current. The range check also rejects a row that has no
    // matching entry.
    const int row = _list->currentItem() ? _list->indexOfTopLevelItem(_list->currentItem()) : -1;
    if (row < 0 || row >= _entries.size())
        return false;
    const backupEntry entry = _entries.at(row);
    // The target path is built from the project path and the backup's time.
    const QString target = backupStore::restoreTarget(_session->currentProject(), entry.time);
    QString error;
    // On failure the error text is shown and nothing is opened; the current project stays as it
    // is.
    if (!backupStore::restore(entry.path, target, &error)) {
        dialogs::critical(this, tr("Error"), tr("The backup could not be restored.") + QLatin1String("\n\n") + error);
        return false;
    }
    // Opening closes the current project (saving it, as closing does).
    if (!_session->loadProject(target))
        return false;
    // Shown in the status bar for 8000 ms.
    statusMessage(tr("Backup restored as %1.").arg(QDir::toNativeSeparators(target)), 8000);
    return true;
}

void restoreBackupDialog::run(projectSession *session, QWidget *parent)
{
    // With no project open there is nothing to restore from, and no dialog appears.
    if (!session->isOpen())
        return;
    restoreBackupDialog dialog(session, parent);
    // Its result is not used here.
    if (dialog.exec() == QDialog::Accepted)
        dialog.restoreSelected();
}
