// Backups in the window: closing a project backs it up; File > Restore from
// backup... lists the backups with their words and opens the one chosen as
// a new project beside the original, which stays as it was; the action is
// there only while a project is open; the settings window's "Automatic
// backups" group writes the preferences the service reads.

#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/backupPreferences.h"
#include "core/project/backupService.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "ui/base/dialogs.h"
#include "ui/session/projectSession.h"
#include "ui/settings/settingsWindow.h"
#include "ui/window/mainwindow.h"
#include "ui/window/restoreBackupDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Each test builds its own window; settings and the backup folder are shared and set once in
// initTestCase.
class tst_backupWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Holds the generated projects and, through the preferences, the "backups" folder beside them.
    QTemporaryDir work;
    QList<dialogs::messageRequest> messages;

    // Generates 2 chapters of 3 texts with 30 words each, adds a revision to the first text, and
    // saves in folder format under `work`. It returns an empty string if the save fails.
    QString makeProject(const QString &name = QStringLiteral("Novel.tvr"))
    {
        projectDocument doc;
        projectGenerator::size s;
        s.chapters = 2;
        s.textsPerChapter = 3;
        s.wordsPerText = 30;
        projectModels m = doc.models();
        projectGenerator::generate(&m, s);
        // The revision is looked for again in the restored project, to show that revisions come
        // through a backup.
        static_cast<outlineItem *>(m.mdlOutline->rootItem->child(0)->child(0))
            ->appendRevision(1700000000, QStringLiteral("The first draft of the opening."));
        projectSettings::instance()->setSaveToZip(false);
        doc.adopt(work.filePath(name));
        return doc.save() ? doc.path() : QString();
    }
    // Reads the project independently and returns its dump for comparison, or a marker if it
    // cannot be opened.
    static QString dumpOf(const QString &project)
    {
        projectDocument reader;
        return reader.open(project).ok() ? projectDump::dump(&reader.models()) : QStringLiteral("<unreadable>");
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return QMessageBox::Ok;
        });
        // Points backups at a known folder under `work`, so the listing and the empty-list note
        // can be checked against that path.
        backupPreferences p;
        p.folder = work.filePath("backups");
        p.intervalMinutes = 0;
        p.save();
    }

    void closeBackUpThenRestore()
    {
        const QString project = makeProject();
        QVERIFY(!project.isEmpty());
        MainWindow mw;
        projectSession *session = mw.session();
        QAction *restore = mw.action("actRestoreBackup");
        QVERIFY(restore);
        // The restore action is off with no project open, on once one is loaded, and off again
        // after closing.
        QVERIFY(!restore->isEnabled());
        QVERIFY(session->loadProject(project));
        QVERIFY(restore->isEnabled());

        auto *scene = static_cast<outlineItem *>(session->models().mdlOutline->rootItem->child(0)->child(0));
        scene->setData(Outline::text, QStringLiteral("The harbour at night, written again."));
        // The whole project's word count at the time of the backup; the dialog's second column
        // must show this number formatted by QLocale.
        const int words = static_cast<outlineItem *>(session->models().mdlOutline->rootItem)->wordCount();
        QVERIFY(session->closeProject());
        // Backups run in the background; waiting here makes sure the closing backup exists before
        // the dialog lists backups.
        session->backups()->waitForIdle();
        QVERIFY(!restore->isEnabled());
        // The project as written at close; the restored copy must match this dump exactly.
        const QString atBackup = dumpOf(project);
        QVERIFY(atBackup.contains("written again"));

        // The project goes on after its backup.
        QVERIFY(session->loadProject(project));
        scene = static_cast<outlineItem *>(session->models().mdlOutline->rootItem->child(0)->child(0));
        scene->setData(Outline::text, QStringLiteral("Later words."));
        QVERIFY(session->saveDatas());
        const QString later = dumpOf(project);

        restoreBackupDialog dialog(session, &mw);
        // Only the backup made by the close above is listed.
        QCOMPARE(dialog.list()->topLevelItemCount(), 1);
        QCOMPARE(dialog.list()->topLevelItem(0)->text(1), QLocale().toString(words));
        QVERIFY(dialog.restoreSelected());

        const QString restored = session->currentProject();
        // The restore opens a new file beside the original, named "Novel (backup …", instead of
        // overwriting the original.
        QVERIFY(restored != project);
        QCOMPARE(QFileInfo(restored).absolutePath(), QFileInfo(project).absolutePath());
        QVERIFY(QFileInfo(restored).fileName().startsWith("Novel (backup "));
        COMPARE_DUMPS(projectDump::dump(&session->models()), atBackup);
        QVERIFY(projectDump::dump(&session->models()).contains("The first draft of the opening."));
        // The original stays as it was last saved.
        COMPARE_DUMPS(dumpOf(project), later);
        QVERIFY(session->closeProject());
        session->backups()->waitForIdle();
    }

    void emptyListSaysWhere()
    {
        const QString project = makeProject(QStringLiteral("Never backed up.tvr"));
        MainWindow mw;
        projectSession *session = mw.session();
        QVERIFY(session->loadProject(project));
        restoreBackupDialog dialog(session, &mw);
        QCOMPARE(dialog.list()->topLevelItemCount(), 0);
        // With nothing listed, restoring fails and leaves the current project open.
        QVERIFY(!dialog.restoreSelected());
        QCOMPARE(session->currentProject(), project);
        const QLabel *note = dialog.findChild<QLabel *>("lblBackupNote");
        // The note names the backup folder in native separators, so an empty list still tells the
        // user where backups go.
        QVERIFY(note && note->text().contains(QDir::toNativeSeparators(work.filePath("backups"))));
        // Closing it unchanged still makes its first backup.
        QVERIFY(session->closeProject());
        session->backups()->waitForIdle();
        // The backup lands in the folder folderFor gives for this project and the saved
        // preferences.
        QCOMPARE(backupStore::list(backupService::folderFor(project, backupPreferences::load())).size(), 1);
    }

    // The preferences are read back straight after the widget changes, with no Apply step, so each
    // control must write its value as it changes.
    void settingsWritePreferences()
    {
        MainWindow mw;
        settingsWindow window(mw.session(), &mw);
        auto *group = window.findChild<QGroupBox *>("grpBackups");
        auto *interval = window.findChild<QSpinBox *>("spnBackupInterval");
        auto *kept = window.findChild<QSpinBox *>("spnBackupsKept");
        auto *folder = window.findChild<QLineEdit *>("txtBackupFolder");
        QVERIFY(group && interval && kept && folder);
        // These values show what initTestCase stored.
        QCOMPARE(interval->value(), 0);
        QCOMPARE(folder->text(), work.filePath("backups"));

        interval->setValue(15);
        kept->setValue(4);
        folder->setText(work.filePath("elsewhere"));
        // setText does not emit editingFinished, so the signal is sent by hand, as when a user
        // leaves the field.
        emit folder->editingFinished();
        group->setChecked(false);
        const backupPreferences p = backupPreferences::load();
        QCOMPARE(p.intervalMinutes, 15);
        QCOMPARE(p.rotation.keepLast, 4);
        QCOMPARE(p.folder, work.filePath("elsewhere"));
        QVERIFY(!p.enabled);

        // Out of range in the store: brought back into range when read.
        QSettings().setValue("backups/keep", 0);
        QSettings().setValue("backups/intervalMinutes", -5);
        QCOMPARE(backupPreferences::load().rotation.keepLast, 1);
        QCOMPARE(backupPreferences::load().intervalMinutes, 0);
    }
};

QTEST_MAIN(tst_backupWindow)
#include "tst_backupWindow.moc"
