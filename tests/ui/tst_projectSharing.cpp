// The window and a project other programs use too: the question when the
// project is open elsewhere (read-only, anyway, cancel) and the read-only
// window that follows; the question before a save over changes made on disk
// by another program, each of its answers keeping both sides' work; automatic
// saves that stop instead; the offer to read an untouched project again when
// it changes on disk; and, with the real program, a second start on an open
// project bringing the first window forward while narrix-cli refuses to
// write it.
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/projectDocument.h"
#include "core/project/projectLock.h"
#include "core/settings/projectSettings.h"
#include "cliFixture.h"
#include "outlineFixtures.h"
#include "ui/base/dialogs.h"
#include "ui/session/projectHistory.h"
#include "ui/session/projectSession.h"
#include "ui/window/mainwindow.h"
#include "ui/window/readOnlyBanner.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using fixtures::findTitled;

QString sceneText(const projectModels &m, const QString &title)
{
    outlineItem *item = findTitled(static_cast<outlineItem *>(m.mdlOutline->rootItem), title);
    return item ? item->data(Outline::text).toString() : QStringLiteral("<none>");
}

// The book title is read from row 0, column 0 of the flat data model. It is an empty QString when
// that cell holds no item.
QString bookTitle(const projectModels &m)
{
    return m.mdlFlatData->item(0, 0) ? m.mdlFlatData->item(0, 0)->text() : QString();
}

// Opens the project from disk in a projectDocument of its own, so the checks see what was written
// rather than what the window holds. The default false of ok is set before the constructor body
// runs, so the body's result wins.
struct onDisk {
    projectDocument doc;
    explicit onDisk(const QString &project) { ok = doc.open(project).ok(); }
    bool ok = false;
    QString title() const { return bookTitle(doc.models()); }
    QString scene(const QString &t) const { return sceneText(doc.models(), t); }
};

// The Arrival scene's text as the copied fixture has it; outcomes compare against it to tell
// whether their edit or the file's earlier text was kept.
const QString original = QStringLiteral("The train came in at dawn. She said \"yes\" and \"no\".");

} // namespace

// Drives a MainWindow against a copied fixture project. Every message box goes through dialogs'
// message handler and is answered from `answers`, and every file chooser returns `chosenFile`, so
// no test waits on a dialog.
class tst_projectSharing : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    // Made in init and deleted in cleanup, so each test row starts with a window holding no
    // project.
    MainWindow *mw = nullptr;
    // Holds each test's project copy and any files saved beside it; deleting it in cleanup removes
    // them all.
    QTemporaryDir *dir = nullptr;
    // Every message request raised since init, in order; titled() filters them by title.
    QList<dialogs::messageRequest> messages;
    // The answer to a question, by its title; Ok otherwise.
    QMap<QString, QMessageBox::StandardButton> answers;
    // What the file dialog handler returns, for example the target of Save as.
    QString chosenFile;

    // Copies the "novel" fixture into the test's folder and returns the project path; its scene
    // files then sit under dir/novel/outline.
    QString copyFixture() { return copyCliFixture(QStringLiteral("novel"), QDir(dir->path())); }
    // Another program writes one scene.
    void editSceneOutside(const QString &text)
    {
        QFile file(dir->filePath("novel/outline/0-Part_One/0-Arrival.md"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray content = file.readAll();
        // The body starts after the first "\n\n\n". The write keeps everything up to and including
        // those three newlines and replaces only what follows.
        const int body = content.indexOf("\n\n\n");
        QVERIFY(body > 0);
        // Truncating first makes the write replace the file's whole content instead of adding to
        // it.
        file.resize(0);
        file.write(content.left(body + 3) + text.toUtf8());
    }
    // Matches the title exactly; the tests count the result to prove a question came once, or not
    // at all.
    QList<dialogs::messageRequest> titled(const QString &title) const
    {
        QList<dialogs::messageRequest> found;
        for (const dialogs::messageRequest &r : messages) {
            if (r.title == title)
                found << r;
        }
        return found;
    }
    // Replaces the cell that bookTitle reads by going straight to the model, as a page's button
    // would, not through an editor widget.
    void setTitle(const QString &title)
    {
        mw->session()->models().mdlFlatData->setItem(0, 0, new QStandardItem(title));
    }

private slots:
    void initTestCase()
    {
        // Test mode moves standard locations to test folders, and QSettings writes under `store`,
        // so the user's own settings stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Set once for the whole run. The handlers read members that init resets before each test,
        // and a title without an entry in `answers` gets Ok.
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answers.value(r.title, QMessageBox::Ok);
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &) { return chosenFile; });
    }
    void init()
    {
        // Cleared so settings written by an earlier test cannot change this one.
        QSettings().clear();
        messages.clear();
        answers.clear();
        chosenFile.clear();
        dir = new QTemporaryDir;
        // Shown and exposed first, so checks such as readOnlyMark()->isVisible() mean something.
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
    }
    void cleanup()
    {
        // The window goes before the folder that holds its project copy.
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }

    // One row per answer to "Project in use": Open should give a read-only window, Ignore a
    // writable one, and Cancel no project at all.
    void projectOpenElsewhere_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("open read-only") << int(QMessageBox::Open) << true << true;
        QTest::newRow("open anyway") << int(QMessageBox::Ignore) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    }
    void projectOpenElsewhere()
    {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(bool, readOnly);
        const QString project = copyFixture();
        // The lock is taken by a document in this same process, which is why the question's text
        // must contain QCoreApplication::applicationPid().
        projectDocument elsewhere;
        elsewhere.setUsesLock(true);
        QVERIFY(elsewhere.open(project).ok());

        answers.insert("Project in use", QMessageBox::StandardButton(answer));
        QCOMPARE(mw->session()->loadProject(project), opens);
        const QList<dialogs::messageRequest> asked = titled("Project in use");
        QCOMPARE(asked.size(), 1);
        // Who holds it, and the three ways out.
        QVERIFY(asked.first().text.contains(QString::number(QCoreApplication::applicationPid())));
        QCOMPARE(asked.first().buttonTexts.value(QMessageBox::Open), QString("Open read-only"));
        QCOMPARE(asked.first().buttonTexts.value(QMessageBox::Ignore), QString("Open anyway"));
        QVERIFY(asked.first().buttons & QMessageBox::Cancel);
        QCOMPARE(mw->session()->isOpen(), opens);
        QCOMPARE(mw->session()->isReadOnly(), readOnly);
        QCOMPARE(mw->readOnlyMark()->isVisible(), readOnly);
        // Save and Import need a writable project. Save as stays enabled while read-only because
        // it is the way out of that state.
        QCOMPARE(mw->action("actSave")->isEnabled(), opens && !readOnly);
        QCOMPARE(mw->action("actImport")->isEnabled(), opens && !readOnly);
        QCOMPARE(mw->action("actSaveAs")->isEnabled(), opens);
        // Only the read-only row goes on to the checks below.
        if (!readOnly)
            return;
        QVERIFY(mw->readOnlyMark()->text().contains("read-only"));
        // Read again (the other program saved): still read-only.
        QVERIFY(mw->session()->reloadFromDisk());
        QVERIFY(mw->session()->isReadOnly());
        QVERIFY(mw->readOnlyMark()->isVisible());

        // Editors of the window take no typing...
        auto *field = new QLineEdit(mw->centralWidget());
        field->show();
        field->setFocus();
        QTest::keyClicks(field, "lost words");
        QVERIFY(field->isReadOnly());
        QVERIFY(field->text().isEmpty());
        // ...a change from where the guard does not reach (a page's button,
        // a menu) is taken back at once and said so...
        setTitle("Changed while read-only");
        // QTRY because the revert may land after setItem returns. The title goes back to the
        // fixture's "The Harbour" and leaves nothing to undo.
        QTRY_COMPARE(bookTitle(mw->session()->models()), QString("The Harbour"));
        QVERIFY(!mw->session()->history()->canUndo());
        // ...nor does a save get through.
        mw->session()->saveDatas();
        // Checked through a separate document on disk, not through the window.
        QCOMPARE(onDisk(project).title(), QString("The Harbour"));

        // Save as... lifts the read-only state: changes hold and are written.
        chosenFile = dir->filePath("Mine.tvr");
        mw->action("actSaveAs")->trigger();
        QCOMPARE(mw->session()->currentProject(), chosenFile);
        QVERIFY(!mw->session()->isReadOnly());
        QVERIFY(!mw->readOnlyMark()->isVisible());
        QVERIFY(!field->isReadOnly());
        setTitle("Changed after Save as");
        // Processing pending events lets the edit reach the undo history before canUndo is
        // checked.
        QTest::qWait(0);
        QVERIFY(mw->session()->history()->canUndo());
        mw->session()->saveDatas();
        QCOMPARE(onDisk(chosenFile).title(), QString("Changed after Save as"));
    }

    // The answers to "Project changed on disk": Reset reloads theirs and keeps mine as a copy,
    // Save writes over theirs, SaveAll saves mine under a new name, and Cancel writes nothing.
    void saveAfterOutsideEdit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("reload theirs") << int(QMessageBox::Reset);
        QTest::newRow("keep mine") << int(QMessageBox::Save);
        QTest::newRow("save mine as") << int(QMessageBox::SaveAll);
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
    }
    void saveAfterOutsideEdit()
    {
        QFETCH(int, answer);
        const QString project = copyFixture();
        QVERIFY(mw->session()->loadProject(project));
        // The two sides change different things: our title in memory and their Arrival scene on
        // disk. Each outcome is then told apart by which change reaches which file.
        setTitle("My title");
        editSceneOutside("Their words.");

        answers.insert("Project changed on disk", QMessageBox::StandardButton(answer));
        // Only the "save mine as" row reaches a file chooser.
        chosenFile = dir->filePath("Mine.tvr");
        mw->action("actSave")->trigger();
        // The save's worker finds their change; the question follows.
        QTRY_COMPARE(titled("Project changed on disk").size(), 1);
        // The question can come before the save's work ends. Waiting makes the files final before
        // onDisk reads them.
        mw->session()->document()->waitForSave();
        const QList<dialogs::messageRequest> asked = titled("Project changed on disk");
        const dialogs::messageRequest &q = asked.first();
        QVERIFY(q.text.contains("novel/outline/0-Part_One/0-Arrival.md"));
        QCOMPARE(q.buttonTexts.value(QMessageBox::Reset), QString("Reload theirs (my unsaved changes kept as a copy)"));
        QCOMPARE(q.buttonTexts.value(QMessageBox::Save), QString("Keep mine (save over theirs)"));
        QCOMPARE(q.buttonTexts.value(QMessageBox::SaveAll), QString("Save mine as…"));

        // Read once after the save for every row; the Reset row also checks the window and the
        // copy.
        const onDisk after(project);
        QVERIFY(after.ok);
        switch (answer) {
        case QMessageBox::Reset: {
            // Theirs in the window, mine in the copy beside it.
            QCOMPARE(sceneText(mw->session()->models(), "Arrival"), QString("Their words."));
            QCOMPARE(bookTitle(mw->session()->models()), QString("The Harbour"));
            QVERIFY(!mw->session()->isModified());
            // The wildcard covers the part of the copy's name that varies; exactly one copy is
            // expected next to the project.
            const QStringList copies = QDir(dir->path()).entryList({"novel (unsaved changes *).tvr"});
            QCOMPARE(copies.size(), 1);
            const onDisk copy(dir->filePath(copies.first()));
            QCOMPARE(copy.title(), QString("My title"));
            QCOMPARE(copy.scene("Arrival"), original);
            break;
        }
        case QMessageBox::Save:
            QCOMPARE(after.title(), QString("My title"));
            QCOMPARE(after.scene("Arrival"), original);
            QVERIFY(!mw->session()->isModified());
            break;
        case QMessageBox::SaveAll:
            QCOMPARE(mw->session()->currentProject(), chosenFile);
            QCOMPARE(onDisk(chosenFile).title(), QString("My title"));
            // After Save as, the first project keeps their scene, and mine is only in the new
            // file.
            QCOMPARE(after.scene("Arrival"), QString("Their words."));
            break;
        // Cancel: the disk keeps their scene and the old title, and the window still holds the
        // unsaved title.
        default:
            QCOMPARE(after.scene("Arrival"), QString("Their words."));
            QCOMPARE(after.title(), QString("The Harbour"));
            QVERIFY(mw->session()->isModified());
        }
    }

    void automaticSaveStopsAtOutsideChanges()
    {
        const QString project = copyFixture();
        QVERIFY(mw->session()->loadProject(project));
        setTitle("My title");
        editSceneOutside("Their words.");
        // A 1 ms interval makes the automatic save run at once instead of after its usual wait.
        mw->session()->saveTimerNoChanges()->start(1);
        QTRY_VERIFY(mw->saveFailureMark()->isVisible());
        QVERIFY(mw->saveFailureMark()->toolTip().contains("Another program changed"));
        // An automatic save does not ask. It stops, shows the failure mark, and leaves both the
        // disk and the modified flag as they were.
        QVERIFY(titled("Project changed on disk").isEmpty());
        QCOMPARE(onDisk(project).scene("Arrival"), QString("Their words."));
        QVERIFY(mw->session()->isModified());
    }

    void projectDeletedOutside()
    {
        const QString project = copyFixture();
        QVERIFY(mw->session()->loadProject(project));
        setTitle("My title");
        // The project file and its folder are both removed, so there is nothing to reload; Reset
        // is not offered, and Save writes the whole project again.
        QVERIFY(QFile::remove(project));
        QVERIFY(QDir(dir->filePath("novel")).removeRecursively());
        answers.insert("Project changed on disk", QMessageBox::Save);
        mw->action("actSave")->trigger();
        QTRY_COMPARE(titled("Project changed on disk").size(), 1);
        mw->session()->document()->waitForSave();
        const QList<dialogs::messageRequest> asked = titled("Project changed on disk");
        // Nothing to reload.
        QVERIFY(!(asked.first().buttons & QMessageBox::Reset));
        QVERIFY(asked.first().text.contains("deleted"));
        QCOMPARE(onDisk(project).title(), QString("My title"));
    }

    void idleProjectOffersReload()
    {
        const QString project = copyFixture();
        QVERIFY(mw->session()->loadProject(project));
        QVERIFY(!mw->session()->isModified());
        // A save of our own is no outside change.
        mw->session()->saveDatas();
        // Gives any change notice caused by our own write time to arrive. A question here would
        // mean our save was taken for an outside change.
        QTest::qWait(1500);
        QVERIFY(titled("Project changed on disk").isEmpty());

        // Yes accepts the reload, so the unmodified window shows their text and stays unmodified.
        answers.insert("Project changed on disk", QMessageBox::Yes);
        editSceneOutside("Their words.");
        QTRY_COMPARE(sceneText(mw->session()->models(), "Arrival"), QString("Their words."));
        QCOMPARE(titled("Project changed on disk").size(), 1);
        QVERIFY(mw->session()->isOpen());
        QVERIFY(!mw->session()->isModified());
    }

    void secondStartBringsTheFirstWindowForward()
    {
        // The real program, twice, on one project; then narrix-cli.
        const QString project = copyFixture();
        // A throwaway HOME and XDG_CONFIG_HOME keep the child processes' settings apart from the
        // user's and from `store`. The offscreen platform lets them run without a display.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(NARRIX_BINARY_DIR "/narrix", {project});
        QVERIFY(first.waitForStarted());
        projectLock::holder who;
        // Starting and locking can take a while, hence the 30-second wait; the lock must name the
        // first process's pid.
        QTRY_VERIFY_WITH_TIMEOUT(projectLock::heldBy(project, &who), 30000);
        QCOMPARE(who.pid, first.processId());

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(NARRIX_BINARY_DIR "/narrix", {project});
        // The second start has to finish on its own with exit code 0 while the first keeps
        // running.
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(NARRIX_BINARY_DIR "/narrix-cli", {"resave", project});
        QVERIFY(cli.waitForFinished(30000));
        // Exit code 2 and this stderr text are the command-line tool refusing to resave a project
        // the GUI holds.
        QCOMPARE(cli.exitCode(), 2);
        QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains("is open in narrix"));

        // Asks the first process to quit, then waits for it before the temporary folders holding
        // its project and home are removed at scope end.
        first.terminate();
        QVERIFY(first.waitForFinished(30000));
    }
};

QTEST_MAIN(tst_projectSharing)
#include "tst_projectSharing.moc"
