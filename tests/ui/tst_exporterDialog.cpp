// The compile window on the demo project: the format list with and without
// pandoc, the exporters manager, the settings panels and "exporter.ini", the
// output file question, the refusal to write into the project, the previews
// (cache, private PDF file), a cancel, and the window closing with the project.
#include "core/base/exportErrors.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "fakePandoc.h"
#include "ui/window/mainwindow.h"
#include "ui/session/projectSession.h"
#include "ui/widgets/collapsibleGroupBox2.h"
#include "ui/base/dialogs.h"
#include "ui/compile/conversionProgress.h"
#include "ui/compile/exportErrorBox.h"
#include "ui/compile/exporterDialog.h"
#include "ui/compile/exportersManager.h"
#include "ui/compile/formatUi.h"
#include "ui/compile/pandocSettings.h"
#include "ui/views/PDFViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBox>
#include <QTranslator>
#include "core/compile/projectCompileSettings.h"
#include "core/settings/projectSettings.h"
#include "ui/compile/presetBar.h"
#include "ui/compile/exporterSettings.h"
#include "ui/session/projectHistory.h"

#include <QImage>
#include <QRegularExpression>
#include <QtTest>

// Each test gets a new main window holding a private copy of the demo project in a temporary
// folder, made in init and removed in cleanup. Message boxes and file dialogs never appear:
// handlers installed once in initTestCase record every request and reply with answer and
// chosenFile, so a test sets those before acting and inspects messages and fileRequests
// afterwards.
class tst_exporterDialog : public QObject
{
    Q_OBJECT

    QByteArray savedPath;
    // Created and shown in init, deleted in cleanup before dir.
    MainWindow *mw = nullptr;
    // Holds Salt.tvr, the copied project, for one test.
    QTemporaryDir *dir = nullptr;
    // Every message box request, in order; cleared in init.
    QList<dialogs::messageRequest> messages;
    // Reply given to every message box; reset to Yes before each test.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Path every file dialog returns; cleared in init, so an unset value gives an empty path.
    QString chosenFile;
    // When non-empty, written into the request's selected filter, as if the user had picked that
    // filter.
    QString chosenFilter;
    QList<dialogs::fileRequest> fileRequests;

    // Opens the compile window through the main window's action and returns it; null if the
    // window's compile dialog is no exporterDialog, which callers check or rely on.
    exporterDialog *openDialog()
    {
        mw->action("actCompile")->trigger();
        auto *d = qobject_cast<exporterDialog *>(mw->compileDialog());
        return d;
    }
    // Texts of all rows, header and tip rows included, in combo order.
    static QStringList rows(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // A row matches only when both its text and its exporter in UserRole agree, because the same
    // format name, such as Markdown or HTML, is listed under more than one exporter.
    static void select(exporterDialog *d, const QString &exporter, const QString &format)
    {
        for (int i = 0; i < d->cmbExporters()->count(); ++i) {
            if (d->cmbExporters()->itemText(i) == format && d->cmbExporters()->itemData(i, Qt::UserRole) == exporter) {
                d->cmbExporters()->setCurrentIndex(i);
                return;
            }
        }
        QFAIL(qPrintable("no row " + exporter + "/" + format));
    }
    // A missing or unreadable file, or JSON that is no object, gives an empty object.
    static QJsonObject iniRecord()
    {
        QFile f(compileSettings::defaultPath());
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    // The folder is created first because the settings path may not exist yet in test mode; the
    // record replaces the whole file.
    static void writeIni(const QJsonObject &record)
    {
        QDir().mkpath(QFileInfo(compileSettings::defaultPath()).absolutePath());
        QFile f(compileSettings::defaultPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(record).toJson());
    }
    // PATH is replaced, not extended, so only programs in folder are found; cleanup restores the
    // saved value.
    void usePath(const QString &folder) { qputenv("PATH", folder.toLocal8Bit()); }

private slots:
    void initTestCase()
    {
        // Test mode plus a test organisation and application name keep QSettings and settings
        // files away from the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("tavrin-test");
        QCoreApplication::setApplicationName("tst_exporterDialog");
        savedPath = qgetenv("PATH");
        // Export errors are shown over whichever window is active at the time they occur.
        installExportErrorBox([] { return QApplication::activeWindow(); });
        // answer is read at call time, so a test that changes it before acting gets the new reply.
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answer;
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &r) {
            fileRequests << r;
            // Only requests that carry a selectedFilter pointer get the chosen filter written
            // back.
            if (r.selectedFilter && !chosenFilter.isEmpty())
                *r.selectedFilter = chosenFilter;
            return chosenFile;
        });
    }
    // Runs before each test: settings, the exporter ini, recorded requests, fake converter
    // variables and the preview cache are reset so nothing carries over from an earlier test.
    void init()
    {
        QSettings().clear();
        QFile::remove(compileSettings::defaultPath());
        messages.clear();
        fileRequests.clear();
        answer = QMessageBox::Yes;
        chosenFile.clear();
        chosenFilter.clear();
        qunsetenv("FAKE_SLEEP");
        qunsetenv("FAKE_EXIT");
        qunsetenv("FAKE_STDERR");
        formatUi::clearPreviewCache();
        dir = new QTemporaryDir;
        QVERIFY(QFile::copy(QStringLiteral(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr"),
                            dir->filePath("Salt.tvr")));
        // Owner read and write are set on the copy, whatever the source file's mode, so the
        // project can be opened, saved and removed with the folder.
        QFile::setPermissions(dir->filePath("Salt.tvr"), QFile::ReadOwner | QFile::WriteOwner);
        mw = new MainWindow;
        mw->show();
        // Every test starts with the demo project loaded; a failed load stops the test here.
        QVERIFY(mw->session()->loadProject(dir->filePath("Salt.tvr")));
    }
    void cleanup()
    {
        // The progress hook is cleared first so a cancelling hook cannot reach the next test.
        conversionProgress::setTestHook({});
        qputenv("PATH", savedPath);
        // The window is deleted before the folder, so the project is closed while its files still
        // exist.
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }
    void cleanupTestCase()
    {
        // Handlers are reset so nothing keeps calling lambdas that capture this test object after
        // the run.
        dialogs::setMessageHandler({});
        dialogs::setFileHandler({});
        setExportErrorHandler({});
    }

    // Without pandoc: the built-in formats, the unimplemented OPML row, and
    // the pandoc header with the tip in place of its formats.
    // Escape closes the compile window, as it closes a dialog.
    void escapeCloses()
    {
        exporterDialog *d = openDialog();
        QVERIFY(d);
        d->activateWindow();
        // Escape is sent only once the dialog is the active window; QTRY_VERIFY then polls because
        // hiding may happen on a later event.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
    }

    void listWithoutPandoc()
    {
        QTemporaryDir empty;
        // An empty folder as PATH means no pandoc can be found.
        usePath(empty.path());
        exporterDialog *d = openDialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Export"));
        QCOMPARE(rows(d->cmbExporters()),
                 QStringList({"Narrix (built in)", "Plain text", "Markdown as plain text", "Markdown", "HTML", "Pandoc",
                              "Install pandoc to benefit from a wide range of export formats (DocX, ePub, PDF, etc.)"}));
        // Selection starts on the first format, not on the header row at index 0.
        QCOMPARE(d->cmbExporters()->currentIndex(), 1);
        QVERIFY(d->grpSettings()->isEnabled());
        QVERIFY(qobject_cast<exporterSettings *>(d->settingsWidget()));
        // The row that says how to get pandoc is no format.
        d->cmbExporters()->setCurrentIndex(6);
        // With the tip row selected, settings, preview and the export button are all disabled.
        QVERIFY(!d->grpSettings()->isEnabled());
        QVERIFY(!d->grpPreview()->isEnabled());
        QVERIFY(!d->btnExport()->isEnabled());
    }

    // In French the options are longer than in English: every page of the
    // settings gets at least the width its options need, none is cut off.
    void frenchPagesShowWhole()
    {
        QTranslator french;
        // The translation comes from the build folder; a failed load fails the test before
        // anything is shown.
        QVERIFY(french.load(QStringLiteral(NARRIX_BINARY_DIR "/i18n/tavrin_fr.qm")));
        // Installed before the dialog opens, so its pages are built with French text.
        QCoreApplication::installTranslator(&french);
        exporterDialog *d = openDialog();
        QVERIFY(d);
        d->show();
        // Shown and exposed so layouts have real widths to compare.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto *box = qobject_cast<QToolBox *>(d->settingsWidget());
        QVERIFY(box && box->count() > 2);
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            // Events are processed so the newly current page is laid out before it is measured.
            QApplication::processEvents();
            // A page sits in a scroll area: the part of it in sight is its viewport.
            QWidget *page = box->widget(i);
            // The viewport's width must reach the page's minimum size hint; the page title names
            // the failure.
            QVERIFY2(page->parentWidget()->width() >= page->minimumSizeHint().width(), qPrintable(box->itemText(i)));
        }
        // Removed so later tests get English text again.
        QCoreApplication::removeTranslator(&french);
    }

    // The manager's status follows the program; a custom path set there
    // brings the pandoc formats into the list at once. PDF needs an engine.
    void managerAndCustomPath()
    {
        QTemporaryDir empty;
        // The fake program exists but is not on PATH, so pandoc starts out not found.
        usePath(empty.path());
        fakePandoc fake;
        exporterDialog *d = openDialog();
        d->openManager();
        exportersManager *m = d->manager();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QString("Manage Exporters"));
        // The status group stays hidden until an exporter with a program, here row 1, is selected.
        QVERIFY(m->grpStatus()->isHidden());
        m->lstExporters()->setCurrentRow(1);
        QCOMPARE(m->lblExporterName()->text(), QString("Pandoc"));
        QVERIFY(!m->grpStatus()->isHidden());
        QVERIFY(m->lblStatus()->text().contains("Not found"));
        QCOMPARE(m->lblHelpText()->text(), QString("Pandoc not found. Install it, or set path manually."));
        QVERIFY(m->lblVersion()->isHidden());

        // The file handler will answer the Set Path dialog with the fake program's path.
        chosenFile = fake.program();
        m->btnSetPath()->click();
        QCOMPARE(fileRequests.last().caption, QString("Set pandoc executable path."));
        QVERIFY(m->lblStatus()->text().contains("Custom"));
        // The version text is what the fake program reports.
        QCOMPARE(m->lblVersion()->text(), QString("pandoc 2.17.1.1"));
        QVERIFY(m->lblHelpText()->isHidden());
        QCOMPARE(m->txtPath()->text(), fake.program());
        const QStringList list = rows(d->cmbExporters());
        // From index 5 on: the Pandoc header, then its formats; PDF is absent while no engine
        // exists.
        QCOMPARE(list.mid(5), QStringList({"Pandoc", "Markdown", "LaTeX", "HTML", "ePub", "OpenDocument", "DocX", "reST", "OPML"}));

        // PDF is listed as a format of the exporter, marked as uninstalled.
        m->lstFormats()->setCurrentRow(6);
        // Format row 6 of the manager is PDF, described as uninstalled with LaTeX as requirement.
        QVERIFY(m->lblFormatDescription()->text().contains("<b>Status:</b> uninstalled."));
        QVERIFY(m->lblFormatDescription()->text().contains("<b>Requires:</b> a valid LaTeX installation"));

        fake.addEngine("pdflatex");
        // The fake engine and the fake pandoc are now both on PATH.
        usePath(fake.folder());
        m->lstExporters()->setCurrentRow(0);
        // Selecting another row and then Pandoc again makes the manager read the status anew.
        m->lstExporters()->setCurrentRow(1);
        QVERIFY(m->lblStatus()->text().contains("Installed"));
        // The format list is rebuilt explicitly to pick up PDF.
        d->populateExportList();
        QVERIFY(rows(d->cmbExporters()).contains("PDF"));
        // The custom path is cleared so later tests do not start with the fake program set as
        // pandoc's path.
        getExporterByName("Pandoc")->setCustomPath(QString());
    }

    // The settings panel writes its sections and keeps what it does not know:
    // other formats' output names and pandoc options.
    void iniKeepsOtherEntries()
    {
        fakePandoc fake;
        usePath(fake.folder());
        // The record holds an output name of another format, a pandoc option without a widget, and
        // a separator, all of which must survive a write.
        writeIni({{"Output", QJsonObject{{"lastPandocPDF", "/books/old.pdf"}}},
                  {"Pandoc", QJsonObject{{"latex-class", "memoir"}, {"TOC", true}}},
                  {"Separator", QJsonObject{{"TT", "\n* * *\n"}}}});
        exporterDialog *d = openDialog();
        select(d, "Pandoc", "ePub");
        auto *s = qobject_cast<pandocSettings *>(d->settingsWidget());
        QVERIFY(s);
        QCOMPARE(qobject_cast<QCheckBox *>(s->settingWidget("TOC"))->isChecked(), true);
        QCOMPARE(s->separatorChoice(1)->currentIndex(), 1);
        // The separator is shown with newlines written as \n, while the ini keeps real newlines,
        // as the check after writing shows.
        QCOMPARE(s->separatorText(1)->text(), QString("\\n* * *\\n"));
        // No widget exists for latex-class, yet its value is kept by writeSettings.
        QVERIFY(!s->settingWidget("latex-class"));
        // Checking epub3 is what turns the pandoc target into --to=epub3.
        qobject_cast<QCheckBox *>(s->settingWidget("epub3"))->setChecked(true);
        QVERIFY(s->writeSettings());
        const QJsonObject record = iniRecord();
        QCOMPARE(record["Output"].toObject()["lastPandocPDF"].toString(), QString("/books/old.pdf"));
        QCOMPARE(record["Pandoc"].toObject()["latex-class"].toString(), QString("memoir"));
        QCOMPARE(record["Pandoc"].toObject()["epub3"].toBool(), true);
        QCOMPARE(record["Separator"].toObject()["TT"].toString(), QString("\n* * *\n"));
        QVERIFY(s->runnableSettings().contains("--to=epub3"));
    }

    // Per-level choices go to the levels' rows and back.
    void levelsRoundTrip()
    {
        // One TextTitle flag per level, level 1 off and the others on.
        writeIni({{"Content", QJsonObject{{"More", true}, {"TextTitle", QJsonArray{false, true, true, true, true, true}}}}});
        exporterDialog *d = openDialog();
        auto *s = qobject_cast<exporterSettings *>(d->settingsWidget());
        QVERIFY(s && s->levels() >= 2);
        QVERIFY(s->contentTable()->isRowHidden(0));
        QVERIFY(!s->contentTable()->isRowHidden(2));
        // Text rows follow the first 2 + levels rows: with 3 levels, level 1 text is row 5 and
        // level 2 text row 6.
        const int textRow = 2 + s->levels();
        QCOMPARE(s->contentTable()->item(textRow, 1)->checkState(), Qt::Unchecked);
        QCOMPARE(s->contentTable()->item(textRow + 1, 1)->checkState(), Qt::Checked);
        QCOMPARE(s->contentTable()->item(textRow + 1, 0)->text(), QString("  Level 2 text"));
        const QJsonArray stored = s->getSettings().record()["Content"].toObject()["TextTitle"].toArray();
        // The stored array has one entry per level of the project, whatever length the ini held.
        QCOMPARE(stored.size(), s->levels());
        QCOMPARE(stored.at(1).toBool(), true);
    }

    // The extension is added before the replace question, which names the
    // final file; a refusal writes nothing.
    void outputFileQuestion_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("expectedFile");
        // replace: .txt filter and Yes give story.txt; keep: No gives no file; any file: no
        // extension is added, and since story does not exist no question is asked.
        QTest::newRow("replace") << "Text files (*.txt)" << int(QMessageBox::Yes) << "story.txt";
        QTest::newRow("keep") << "Text files (*.txt)" << int(QMessageBox::No) << "";
        QTest::newRow("any file") << "Any files (*)" << int(QMessageBox::Yes) << "story";
    }
    void outputFileQuestion()
    {
        QFETCH(QString, filter);
        QFETCH(int, reply);
        QFETCH(QString, expectedFile);
        // An existing story.txt makes the .txt cases meet the replace question.
        QFile existing(dir->filePath("story.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier");
        existing.close();
        exporterDialog *d = openDialog();
        chosenFile = dir->filePath("story");
        chosenFilter = filter;
        answer = QMessageBox::StandardButton(reply);
        // Asks for the file name directly, without exporting.
        const QString name = formatUi::getExportFilename(qobject_cast<exporterSettings *>(d->settingsWidget()), d->projectPath());
        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().caption, QString("Choose output file..."));
        // The file dialog's own overwrite prompt is off; the question comes after the extension is
        // added, so it names the final file.
        QVERIFY(!fileRequests.first().confirmOverwrite);
        QCOMPARE(name, expectedFile.isEmpty() ? QString() : dir->filePath(expectedFile));
        if (filter.startsWith("Text")) {
            QCOMPARE(messages.size(), 1);
            QVERIFY(messages.first().text.startsWith("story.txt already exists."));
        } else {
            QVERIFY(messages.isEmpty());
        }
        // The name chosen is remembered as it was typed.
        QCOMPARE(iniRecord()["Output"].toObject()["lastMarkupFreeText"].toString(),
                 reply == int(QMessageBox::Yes) ? dir->filePath("story") : QString());
    }

    // Nothing is written over the project or into its folder.
    void refusedInsideProject()
    {
        // The project's bytes are read first so any write to it shows as a difference.
        exporterDialog *d = openDialog();
        const QByteArray before = [this]() {
            QFile f(dir->filePath("Salt.tvr"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        chosenFile = dir->filePath("Salt.tvr");
        chosenFilter = "Any files (*)";
        // Choosing the project file itself must end in one warning and no write.
        d->doExport();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Warning);
        QVERIFY(messages.first().text.contains("lies inside its folder"));
        QFile after(dir->filePath("Salt.tvr"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // A plain export writes the compiled text; a pandoc export the converter's file.
    void exportsWrite()
    {
        fakePandoc fake;
        usePath(fake.folder());
        exporterDialog *d = openDialog();
        // No extension is typed; the plain text export adds .txt.
        chosenFile = dir->filePath("book");
        d->doExport();
        QFile text(dir->filePath("book.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(text.size() > 100);
        select(d, "Pandoc", "DocX");
        d->doExport();
        QFile docx(dir->filePath("book.docx"));
        QVERIFY(docx.open(QIODevice::ReadOnly));
        // The fake converter writes this fixed content, so this shows its output became the file.
        QCOMPARE(docx.readAll(), QByteArray("converted"));
        // The project's title reaches pandoc as metadata.
        QVERIFY(fake.arguments().contains("--metadata=title:The Salt Archive"));
    }

    // A preset shows its first format with its settings over the writer's,
    // exports with its reference document, and is the project's from then
    // on: the next compile window shows it again, and Undo takes it back.
    void presetKeptByTheProject()
    {
        fakePandoc fake;
        usePath(fake.folder());
        exporterDialog *d = openDialog();
        QComboBox *presets = d->presets()->cmbPresets();
        QCOMPARE(presets->itemText(0), QStringLiteral("None"));
        QVERIFY(rows(presets).contains(QStringLiteral("Standard manuscript")));
        // The project has no compile settings before a preset is chosen.
        QVERIFY(projectSettings::instance()->compileSettings().isEmpty());
        // Presets are found by their id in the item data, not by their display name.
        presets->setCurrentIndex(presets->findData(QStringLiteral("manuscript")));
        QCOMPARE(d->cmbExporters()->currentText(), QStringLiteral("DocX"));
        auto *panel = qobject_cast<exporterSettings *>(d->settingsWidget());
        QVERIFY(panel);
        QCOMPARE(panel->sceneBreakChoice()->currentText(), QStringLiteral("#"));
        chosenFile = dir->filePath("manuscript.docx");
        d->doExport();
        const QStringList args = fake.arguments();
        // Exactly one reference-doc argument, ending in the preset's manuscript.docx; all
        // arguments form the failure text.
        QVERIFY2(args.filter(QRegularExpression("^--reference-doc=.*/manuscript\\.docx$")).size() == 1, qPrintable(args.join(' ')));
        QCOMPARE(projectCompileSettings::lastPreset(), QStringLiteral("manuscript"));
        QCOMPARE(projectCompileSettings::lastFormat(), QStringLiteral("Pandoc/DocX"));
        compileSettings kept;
        QVERIFY(projectCompileSettings::read(&kept));
        QCOMPARE(kept.sceneBreak(), QStringLiteral("#"));
        QCOMPARE(kept.titlePage(), QStringLiteral("manuscript"));

        d->close();
        delete d;
        // Closed and deleted, with events processed, before the window is reopened from the
        // project's settings.
        QApplication::processEvents();
        exporterDialog *again = openDialog();
        QCOMPARE(again->cmbExporters()->currentText(), QStringLiteral("DocX"));
        QCOMPARE(again->presets()->currentId(), QStringLiteral("manuscript"));
        again->close();
        delete again;

        // The settings the preset brought are one step of the project's history.
        QApplication::processEvents();
        // Undo empties the project's compile record; redo must bring back something read()
        // accepts.
        QVERIFY(mw->session()->history()->canUndo());
        mw->session()->history()->undo();
        QVERIFY(projectSettings::instance()->compileSettings().value("record").toMap().isEmpty());
        mw->session()->history()->redo();
        QVERIFY(projectCompileSettings::read(&kept));
    }

    // A cover image is taken from the project's folder only.
    void coverInsideTheProject()
    {
        fakePandoc fake;
        usePath(fake.folder());
        exporterDialog *d = openDialog();
        QComboBox *presets = d->presets()->cmbPresets();
        presets->setCurrentIndex(presets->findData(QStringLiteral("ebook")));
        // The ebook preset selects ePub and shows the cover button.
        QCOMPARE(d->cmbExporters()->currentText(), QStringLiteral("ePub"));
        QVERIFY(!d->presets()->btnCover()->isHidden());
        QTemporaryDir outside;
        QImage(8, 8, QImage::Format_RGB32).save(outside.filePath("cover.png"));
        chosenFile = outside.filePath("cover.png");
        d->presets()->btnCover()->click();
        // A cover outside the project folder is refused with one message and nothing is stored.
        QCOMPARE(messages.size(), 1);
        QVERIFY(projectCompileSettings::cover().isEmpty());
        QImage(8, 8, QImage::Format_RGB32).save(dir->filePath("cover.png"));
        chosenFile = dir->filePath("cover.png");
        d->presets()->btnCover()->click();
        // A cover inside the folder is stored relative to it.
        QCOMPARE(projectCompileSettings::cover(), QStringLiteral("cover.png"));
        chosenFile = dir->filePath("book.epub");
        d->doExport();
        // Compared as a canonical path, with symlinks resolved; the preset also asks for a table
        // of contents.
        QVERIFY(fake.arguments().contains("--epub-cover-image=" + QFileInfo(dir->filePath("cover.png")).canonicalFilePath()));
        QVERIFY(fake.arguments().contains("--toc"));
    }

    // A cancelled conversion leaves no file, partial or temporary.
    void cancelLeavesNothing()
    {
        fakePandoc fake;
        usePath(fake.folder());
        // FAKE_SLEEP keeps the fake converter busy; the time bound below shows the cancel ended it
        // early.
        qputenv("FAKE_SLEEP", "30");
        exporterDialog *d = openDialog();
        select(d, "Pandoc", "ePub");
        int waits = 0;
        // Called on each wait of the progress window, it cancels on the fifth; waits is captured
        // by reference so the count is visible afterwards.
        conversionProgress::setTestHook([&waits](conversionProgress *p) {
            if (++waits == 5)
                p->cancel();
        });
        chosenFile = dir->filePath("book.epub");
        QElapsedTimer clock;
        clock.start();
        d->doExport();
        QVERIFY(clock.elapsed() < 15000);
        // Exactly five: no further wait happens after the cancel.
        QCOMPARE(waits, 5);
        // The project and its lock (it is open in the window).
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Salt.tvr", "Salt.tvr.lock"}));
        // A cancel shows no message.
        QVERIFY(messages.isEmpty());
    }

    // The same settings and text are converted once for the preview.
    void previewConvertsOnce()
    {
        fakePandoc fake;
        usePath(fake.folder());
        exporterDialog *d = openDialog();
        select(d, "Pandoc", "reST");
        d->preview();
        d->preview();
        // The second preview, with unchanged settings and text, reuses the cached result.
        QCOMPARE(fake.runs(), 1);
        auto *view = qobject_cast<QTextEdit *>(d->previewWidget());
        // The fake converter prefixes its output with OUT:.
        QVERIFY(view && view->toPlainText().startsWith("OUT:"));
        auto *s = qobject_cast<pandocSettings *>(d->settingsWidget());
        qobject_cast<QCheckBox *>(s->settingWidget("TOC"))->setChecked(true);
        d->preview();
        // Checking TOC changes the settings, so the cache misses and the converter runs again.
        QCOMPARE(fake.runs(), 2);
    }

    // The HTML preview's three pages, the last one a rich-text view offscreen.
    void htmlPreview()
    {
        exporterDialog *d = openDialog();
        select(d, "Tavrin", "HTML");
        d->preview();
        auto *tabs = qobject_cast<QTabWidget *>(d->previewWidget());
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(2), QString("HTML Output"));
        // Page 0 holds Markdown source, page 1 HTML source, page 2 the rendered text without tags.
        QVERIFY(qobject_cast<QTextEdit *>(tabs->widget(0))->toPlainText().startsWith("# "));
        QVERIFY(qobject_cast<QTextEdit *>(tabs->widget(1))->toPlainText().contains("<h1>"));
        auto *rendered = qobject_cast<QTextEdit *>(tabs->widget(2));
        QVERIFY(rendered);
        QVERIFY(!rendered->toPlainText().contains("<h1>"));
        QVERIFY(rendered->toPlainText().size() > 100);
    }

    // The PDF preview file lives in a folder of this run; a failed conversion
    // shows nothing rather than the PDF an earlier run left.
    void pdfPreviewFile()
    {
        fakePandoc fake;
        fake.addEngine("pdflatex");
        usePath(fake.folder());
        const QString pdf = formatUi::pdfPreviewPath();
        // The preview file must not lie directly in the temporary folder, yet keeps its file name.
        QVERIFY(!pdf.startsWith(QDir::tempPath() + "/tvr_pdfpreview.pdf"));
        QCOMPARE(QFileInfo(pdf).fileName(), QString("tvr_pdfpreview.pdf"));
        // A stale PDF at that path must not be shown after a failed run.
        QFile stale(pdf);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("%PDF-1.4 stale");
        stale.close();
        exporterDialog *d = openDialog();
        select(d, "Pandoc", "PDF");
        // FAKE_EXIT makes the fake conversion fail.
        qputenv("FAKE_EXIT", "43");
        d->preview();
        // The failure removes the stale file, leaves the viewer empty and shows one critical
        // message.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(qobject_cast<PDFViewer *>(d->previewWidget())->pageCount(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
    }

    // Export errors are message boxes the tests answer.
    void errorBoxThroughDialogs()
    {
        // The error reaches the message handler through the box installed in initTestCase.
        reportExportError(exportErrorKind::critical, "Error", "ERROR on export");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Error"));
        QCOMPARE(messages.first().text, QString("ERROR on export"));
    }

    void closesWithTheProject()
    {
        // QPointer becomes null once the dialog is destroyed.
        QPointer<exporterDialog> d = openDialog();
        QVERIFY(d && d->isVisible());
        QVERIFY(mw->session()->closeProject());
        // Deferred deletes are delivered now, so a dialog removed with deleteLater is gone before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d);
        QVERIFY(!mw->compileDialog());
    }
};

// QTEST_MAIN supplies main, which runs each private slot with init and cleanup around it.
QTEST_MAIN(tst_exporterDialog)
#include "tst_exporterDialog.moc"
