// The import window inside the program: the format list and its options, a
// preview that leaves the project as it was, an import that adds the items
// once and only on success, and the window closing with its project.
#include "core/base/functions.h"
#include "core/import/pandocImporter.h"
#include "core/storage/projectStorage.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/import/generalSettings.h"
#include "ui/import/importerDialog.h"
#include "ui/widgets/statusLabel.h"
#include "ui/views/textEditView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

// Records the addresses the program asks the desktop to open.
class urlRecorder : public QObject
{
    Q_OBJECT
public:
    // Each address handed to open, in call order; the test compares the whole list, so a second
    // open for one selection would fail it.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler names this slot by the string "open", so it must stay a slot
    // taking a const QUrl reference.
    void open(const QUrl &url) { opened << url; }
};

// Every test gets a new main window and a new copy of the sample project from init, and loses both
// in cleanup; the message and file dialogs are answered for the whole run by the handlers
// installed in initTestCase.
class tst_importerDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Created in init and deleted in cleanup, so files from write and copyOfDemo never reach the
    // next test.
    QTemporaryDir *dir = nullptr;
    MainWindow *mw = nullptr;
    // Every message request the program raises; the handler answers each with Ok and shows
    // nothing.
    QList<dialogs::messageRequest> messages;
    QList<dialogs::fileRequest> fileRequests;
    // What the file handler returns to the program; init empties it, so a test that never sets it
    // answers every file request with an empty path.
    QString chosenFile;
    // PATH as it was at start; the "pandoc missing" row of formatList replaces PATH, and init
    // restores it from here.
    QByteArray realPath;

    // The copy lands in the per-test directory and gets owner read and write permissions, so a
    // test can save the project back to it.
    QString copyOfDemo(const QString &name = QStringLiteral("demo.tvr"))
    {
        const QString path = dir->filePath(name);
        QFile::copy(QStringLiteral(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Creates or truncates the file; the QFile closes when it leaves scope, so the content is on
    // disk before the path is returned. The path is returned even if opening failed.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Searches only the direct children of the main window; gives null if triggering the action
    // made no dialog.
    importerDialog *openDialog()
    {
        mw->action(QStringLiteral("actImport"))->trigger();
        return mw->findChild<importerDialog *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Matches the key in Qt::UserRole, not the shown text, which is translated; if several rows
    // matched, the last would stay current. A failed QCOMPARE here returns from this helper only
    // and marks the test failed.
    static void chooseFormat(importerDialog *d, const QString &key)
    {
        for (int row = 0; row < d->formatList()->count(); ++row) {
            if (d->formatList()->item(row)->data(Qt::UserRole).toString() == key)
                d->formatList()->setCurrentRow(row);
        }
        // An empty string stands in for "no format", so choosing a header row fails this
        // comparison.
        QCOMPARE(d->currentFormat() ? d->currentFormat()->key() : QString(), key);
    }
    // The whole outline serialized, used as a snapshot: equal bytes before and after a step mean
    // the step left the project unchanged.
    QByteArray outlineXml() const { return mw->session()->models().mdlOutline->saveToXML(); }
    // Only the direct children of the root, in order; deeper items are not listed.
    QStringList topTitles() const
    {
        QStringList titles;
        for (const abstractItem *c : mw->session()->models().mdlOutline->rootItem->children())
            titles << c->title();
        return titles;
    }

private slots:
    void initTestCase()
    {
        // Test mode and the settings path inside the temporary store keep the run away from the
        // user's own files and settings.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        realPath = qgetenv("PATH");
        // Both handlers capture this and stay installed for every test, so their lists must be
        // emptied in init.
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return QMessageBox::Ok;
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &r) {
            fileRequests << r;
            return chosenFile;
        });
    }

    void init()
    {
        // Everything is reset before the window exists, so the dialog is built with no settings,
        // the real PATH and an empty pandoc cache from an earlier test.
        QSettings().clear();
        qputenv("PATH", realPath);
        pandocImporter::clearCache();
        messages.clear();
        fileRequests.clear();
        chosenFile.clear();
        dir = new QTemporaryDir;
        mw = new MainWindow;
        mw->show();
        // Key and mouse tests need the window on screen before the project is loaded into it.
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(mw->session()->loadProject(copyOfDemo()));
    }

    void cleanup()
    {
        // The project is closed before the window is deleted; an import dialog still open is a
        // direct child of the window and goes with it.
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }

    void formatList_data()
    {
        QTest::addColumn<bool>("withPandoc");
        QTest::newRow("pandoc installed") << true;
        QTest::newRow("pandoc missing") << false;
    }
    // Escape closes the import window, as it closes a dialog.
    void escapeCloses()
    {
        // A QPointer because Escape may delete the dialog; the check below accepts the dialog
        // either deleted or only hidden.
        QPointer<importerDialog> d = openDialog();
        QVERIFY(d);
        d->activateWindow();
        // The key click is sent only once the dialog is the active window.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_Escape);
        QTRY_VERIFY(!d || !d->isVisible());
    }

    void formatList()
    {
        QFETCH(bool, withPandoc);
        // The installed case cannot be faked, so that row is skipped when no pandoc is on PATH.
        if (withPandoc && QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
            QSKIP("pandoc is not installed");
        if (!withPandoc)
            qputenv("PATH", QFile::encodeName(dir->filePath(QStringLiteral("nothing"))));
        importerDialog *d = openDialog();
        QVERIFY(d);
        QListWidget *list = d->formatList();
        // The two "header" entries are the section titles at rows 0 and 5; the keys must come in
        // exactly this order.
        const QStringList keys{"header", "Internal:Markdown", "Internal:Folder", "Internal:OPML",
                               "Internal:Mind Map", "header", "Pandoc:Markdown", "Pandoc:ODT", "Pandoc:ePub",
                               "Pandoc:DocX", "Pandoc:HTML", "Pandoc:reStructuredText", "Pandoc:LaTeX",
                               "Pandoc:OPML"};
        // Without pandoc one extra row, the install link, follows the 14 listed.
        QCOMPARE(list->count(), keys.size() + (withPandoc ? 0 : 1));
        for (int row = 0; row < keys.size(); ++row) {
            QCOMPARE(list->item(row)->data(Qt::UserRole).toString(), keys.at(row));
            const bool pandocRow = keys.at(row).startsWith(QLatin1String("Pandoc:"));
            // Pandoc rows are disabled only when pandoc is missing; headers and the internal
            // formats stay enabled.
            QCOMPARE(bool(list->item(row)->flags() & Qt::ItemIsEnabled), !pandocRow || withPandoc);
        }
        QCOMPARE(list->item(0)->text(), QStringLiteral("Internal"));
        QCOMPARE(list->item(5)->text(), QStringLiteral("Pandoc"));
        // Exactly ItemIsEnabled, so a header can be neither selected nor edited.
        QCOMPARE(list->item(5)->flags(), Qt::ItemIsEnabled);
        // The dialog starts on row 1, the first real format, not on the header above it.
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(d->currentFormat()->key(), QStringLiteral("Internal:Markdown"));
        if (withPandoc)
            return;
        QListWidgetItem *install = list->item(list->count() - 1);
        QCOMPARE(install->text(), QStringLiteral("Install pandoc to import from much more formats"));
        urlRecorder urls;
        // The recorder takes https addresses so that selecting the install row opens no browser;
        // it is removed before the comparison so later tests use the default handler.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        // Making the row current is enough to open the install address; no click is needed.
        list->setCurrentRow(list->count() - 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(urls.opened, QList<QUrl>{QUrl(importerDialog::pandocInstallURL())});
    }

    void headerDisablesTheGroups()
    {
        importerDialog *d = openDialog();
        // Row 5 is the Pandoc header: no format is current, so both groups are disabled; row 2,
        // Internal:Folder, enables them again.
        d->formatList()->setCurrentRow(5);
        QVERIFY(!d->currentFormat());
        QVERIFY(!d->settingsGroup()->isEnabled());
        QVERIFY(!d->previewGroup()->isEnabled());
        d->formatList()->setCurrentRow(2);
        QVERIFY(d->settingsGroup()->isEnabled());
        QVERIFY(d->previewGroup()->isEnabled());
    }

    void optionsOfEachFormat()
    {
        importerDialog *d = openDialog();
        chooseFormat(d, QStringLiteral("Internal:Folder"));
        generalSettings *s = d->settingsPanel();
        QCOMPARE(s->toolBox()->itemText(0), QStringLiteral("General"));
        auto *ext = qobject_cast<QLineEdit *>(s->widget(d->currentFormat(), QStringLiteral("ext")));
        QVERIFY(ext);
        QCOMPARE(ext->text(), QStringLiteral("*.txt, *.md"));
        QCOMPARE(ext->toolTip(), QStringLiteral("Comma separated values"));
        auto *sort = qobject_cast<QCheckBox *>(s->widget(d->currentFormat(), QStringLiteral("sortItems")));
        QVERIFY(sort && sort->isChecked());
        QCOMPARE(sort->text(), QStringLiteral("Sort items by name"));

        chooseFormat(d, QStringLiteral("Internal:Mind Map"));
        auto *tip = qobject_cast<QComboBox *>(d->settingsPanel()->widget(d->currentFormat(), "importTipAs"));
        QVERIFY(tip);
        QCOMPARE(tip->currentText(), QStringLiteral("Text"));
        QCOMPARE(tip->count(), 2);

        chooseFormat(d, QStringLiteral("Pandoc:DocX"));
        QStringList groups;
        // The group titles of the whole panel for DocX, compared as an ordered list, so an extra
        // group or a changed order fails.
        for (QGroupBox *g : d->settingsPanel()->findChildren<QGroupBox *>())
            groups << g->title();
        QCOMPARE(groups, (QStringList{"Pandoc import", "Markdown import"}));
        auto *wrap = qobject_cast<QComboBox *>(d->settingsPanel()->widget(d->currentFormat(), "wrap"));
        QVERIFY(wrap);
        QCOMPARE(wrap->currentText(), QStringLiteral("none"));
        // Choosing another format forgets the file.
        QVERIFY(d->fileName().isEmpty());
        QVERIFY(!d->importButton()->isEnabled());
    }

    // In French the options are longer than in English: the settings group
    // widens to the longest, so none is cut off behind a scroll bar, and a
    // list shows its words translated while the importer reads its keys.
    void frenchOptionsShowWhole()
    {
        // The translator is installed before the dialog opens, so the dialog and its option texts
        // are built in French.
        QTranslator french;
        QVERIFY(french.load(QStringLiteral(NARRIX_BINARY_DIR "/i18n/tavrin_fr.qm")));
        QCoreApplication::installTranslator(&french);
        importerDialog *d = openDialog();
        int formats = 0;
        // Every row is tried; headers give no current format and are skipped.
        for (int row = 0; row < d->formatList()->count(); ++row) {
            d->formatList()->setCurrentRow(row);
            if (!d->currentFormat())
                continue;
            ++formats;
            // Each check box's preferred width must fit in the group's minimum width for the
            // format shown.
            const int room = d->settingsGroup()->minimumWidth();
            for (const QCheckBox *box : d->settingsPanel()->findChildren<QCheckBox *>())
                QVERIFY2(room >= box->sizeHint().width(), qPrintable(box->text()));
        }
        // Proves the loop checked more than one format rather than passing on none.
        QVERIFY(formats > 1);
        chooseFormat(d, QStringLiteral("Internal:Mind Map"));
        auto *tip = qobject_cast<QComboBox *>(d->settingsPanel()->widget(d->currentFormat(), "importTipAs"));
        QVERIFY(tip);
        QCOMPARE(tip->currentText(), QString::fromUtf8("Texte"));
        // The choice is made by its French text, but applyTo stores the untranslated key "Folder"
        // in the format.
        tip->setCurrentIndex(tip->findText(QStringLiteral("Dossier")));
        d->settingsPanel()->applyTo(d->currentFormat());
        QCOMPARE(d->currentFormat()->value(QStringLiteral("importTipAs")).toString(), QStringLiteral("Folder"));
        QCoreApplication::removeTranslator(&french);
    }

    void previewLeavesTheProjectAlone()
    {
        importerDialog *d = openDialog();
        // Set before the button is clicked, because the file handler returns chosenFile to the
        // dialog.
        chosenFile = write(QStringLiteral("notes.md"), "# Arrival\nThe ferry.\n# Departure\nThe tide.\n");
        const QByteArray before = outlineXml();
        const int rows = mw->session()->models().mdlOutline->rowCount();
        // With the top-level option the preview adds the file as one new folder after the existing
        // top-level rows, so it sits at row rows.
        d->settingsPanel()->chkGeneralTopLevel()->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("btnChooseFile"))->click();
        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().caption, QStringLiteral("Import from file"));
        QCOMPARE(d->fileName(), chosenFile);
        QVERIFY(d->importButton()->isEnabled());

        outlineModel *preview = d->previewModel();
        QVERIFY(preview);
        // The preview model holds the whole project plus the import, hence one row more than the
        // outline.
        QCOMPARE(preview->rowCount(), rows + 1);
        const QModelIndex folder = preview->index(rows, 0);
        QCOMPARE(folder.data().toString(), QStringLiteral("notes.md"));
        QCOMPARE(preview->rowCount(folder), 2);
        // The row is made current and the click signal is emitted by hand, as a mouse click would,
        // so the editor shows that item.
        d->previewTree()->setCurrentIndex(preview->index(1, 0, folder));
        emit d->previewTree()->clicked(preview->index(1, 0, folder));
        // Row 1 of the folder is the "Departure" heading; its body is the second paragraph of the
        // file.
        QCOMPARE(d->previewEditor()->toPlainText(), QStringLiteral("The tide.\n"));

        // Checked both while the dialog is open and after it closes: neither the preview nor
        // closing changes the project.
        QCOMPARE(outlineXml(), before);
        QVERIFY(!mw->session()->isModified());
        d->close();
        QCOMPARE(outlineXml(), before);
        QVERIFY(!mw->session()->isModified());
    }

    void importAddsTheItemsOnce()
    {
        importerDialog *d = openDialog();
        // A successful import deletes the dialog with deleteLater; running the DeferredDelete
        // events below makes that happen now, and the guard then reads null.
        const QPointer<importerDialog> guard(d);
        const QStringList before = topTitles();
        d->setFileName(write(QStringLiteral("book.md"), "# One\ntext\n# Two\nmore\n"));
        d->settingsPanel()->chkGeneralTopLevel()->setChecked(true);
        QVERIFY(d->preview());
        QVERIFY(d->doImport());
        // The imported file becomes one new top-level folder named after the file, after all the
        // others.
        QCOMPARE(topTitles(), before + QStringList{"book.md"});
        QVERIFY(mw->session()->isModified());
        QCOMPARE(mw->statusLabelWidget()->text(), QStringLiteral("Import complete!"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);

        // The imported chapters are saved and read back.
        const QString path = mw->session()->currentProject();
        // The project is saved and read back into separate models with their own owner, so the
        // check sees what is on disk, not what is in memory.
        QVERIFY(mw->session()->saveDatas());
        QObject owner;
        projectModels reread;
        reread.createEmpty(&owner);
        QVERIFY(loadProject(path, &reread).ok);
        const abstractItem *root = reread.mdlOutline->rootItem;
        const abstractItem *book = root->child(root->childCount() - 1);
        QCOMPARE(book->title(), QStringLiteral("book.md"));
        // Child 1 of the book is the "Two" heading, whose text is the line under it.
        QCOMPARE(static_cast<const outlineItem *>(book->child(1))->text(), QStringLiteral("more\n"));
    }

    void importUnderTheChosenFolder()
    {
        importerDialog *d = openDialog();
        outlineModel *outline = mw->session()->models().mdlOutline;
        const QModelIndex first = outline->index(0, 0);
        // The sample project's first top-level item must be a folder to receive the import.
        QVERIFY(outline->itemFromIndex(first)->isFolder());
        const int rows = outline->rowCount(first);
        // Choosing another format clears the file name, so the name is written here and set again
        // after choosing OPML.
        d->setFileName(write(QStringLiteral("x.opml"), "<opml><body><outline text=\"Inserted\"/></body></opml>"));
        chooseFormat(d, QStringLiteral("Internal:OPML"));
        d->setFileName(dir->filePath(QStringLiteral("x.opml")));
        generalSettings *s = d->settingsPanel();
        // Checking the parent option shows the tree of folders; its row 0 is the outline's first
        // item, so its ID is the one read back.
        s->chkGeneralParent()->setChecked(true);
        QVERIFY(!s->treeGeneralParent()->isHidden());
        s->treeGeneralParent()->setCurrentIndex(s->treeGeneralParent()->model()->index(0, 0));
        QCOMPARE(s->importUnderID(), outline->ID(first));
        QVERIFY(d->doImport());
        // The outline item becomes the last child of the chosen folder.
        QCOMPARE(outline->rowCount(first), rows + 1);
        QCOMPARE(outline->index(rows, 0, first).data().toString(), QStringLiteral("Inserted"));
    }

    void failedImportChangesNothing()
    {
        importerDialog *d = openDialog();
        chooseFormat(d, QStringLiteral("Internal:OPML"));
        // An OPML file with no body, which the importer must refuse.
        d->setFileName(write(QStringLiteral("bad.opml"), "<opml><head/></opml>"));
        d->settingsPanel()->chkGeneralTopLevel()->setChecked(true);
        const QByteArray before = outlineXml();
        // A failed import shows one critical message titled with the format, changes no item,
        // leaves the project unmodified and keeps the dialog open.
        QVERIFY(!d->doImport());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
        QCOMPARE(messages.first().title, QStringLiteral("OPML Import"));
        QCOMPARE(outlineXml(), before);
        QVERIFY(!mw->session()->isModified());
        QVERIFY(d->isVisible());
        QVERIFY(mw->statusLabelWidget()->text() != QStringLiteral("Import complete!"));
    }

    void closesWithItsProject_data()
    {
        QTest::addColumn<bool>("openAnother");
        QTest::newRow("project closed") << false;
        QTest::newRow("another project opened") << true;
    }
    void closesWithItsProject()
    {
        // Closing the project and loading another both delete the dialog made for the first
        // project.
        QFETCH(bool, openAnother);
        importerDialog *d = openDialog();
        const QPointer<importerDialog> guard(d);
        d->setFileName(write(QStringLiteral("late.md"), "# Late\ntext\n"));
        if (openAnother)
            QVERIFY(mw->session()->loadProject(copyOfDemo(QStringLiteral("other.tvr"))));
        else
            QVERIFY(mw->session()->closeProject());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // F7 opens a new one, for the project open now.
        if (openAnother) {
            // After the old dialog is gone, the action makes a new one as a direct child of the
            // window, and triggering it again leaves that dialog the one found.
            QVERIFY(openDialog());
            QVERIFY(openDialog() == mw->findChild<importerDialog *>(QString(), Qt::FindDirectChildrenOnly));
        }
    }
};

// QTEST_MAIN builds the application; the moc include is needed because both Q_OBJECT classes are
// declared in this file.
QTEST_MAIN(tst_importerDialog)
#include "tst_importerDialog.moc"
