// The project's lifecycle in the core (projectDocument), on the small
// fixtures of tests/data/cli: opening a good project, one with a missing file
// (saved over only with consent) and files that are no project; the modified
// state; save as; failed saves; a new project made in memory; closing; the
// log messages collected while reading.

#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "core/storage/zipArchive.h"
#include "cliFixture.h"
#include "projectGenerator.h"

#include <QDirIterator>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test calls init() before every slot, and each slot named with _data supplies rows that its
// test runs once per row through QFETCH.
class tst_projectDocument : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void startsEmpty();
    void openGood_data();
    void openGood();
    void openFreesOldModelsAfterRebinding();
    void missingFileNeedsConsent();
    void saveAsElsewhereNeedsNoConsent();
    void notAProject_data();
    void notAProject();
    void modelChangesModify_data();
    void modelChangesModify();
    void saveAsChangesPath();
    void failedSave_data();
    void failedSave();
    void adoptStartsModified();
    void closeEmptiesWithoutSaving();
    void diagnosticsCaptured_data();
    void diagnosticsCaptured();

private:
    // Resolves a name inside the temporary folder of the current test.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A fresh copy of a fixture of tests/data/cli (project file and folder).
    QString copyFixture(const QString &name);
    // Reads the first cell of mdlFlatData, which these tests use as the project title; it returns
    // an empty string when that cell does not exist, for example once the models are emptied by
    // close().
    static QString title(const projectDocument &doc);
    // Opens the project in a separate document, so the result shows what was written to disk and
    // not what one document holds in memory. An open that fails returns "<unreadable>", so a
    // comparison with a real title fails visibly.
    static QString titleOnDisk(const QString &project);

    // Replacing the pointer in init() deletes the previous QTemporaryDir, which removes its
    // folder, so each test starts from an empty folder.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_projectDocument::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // openGood turns saveToZip on, so the settings are reset here to keep that from leaking into
    // later tests.
    projectSettings::instance()->reset();
    clearSaveCache();
}

// openGood treats an empty result as a failed copy.
QString tst_projectDocument::copyFixture(const QString &name)
{
    return copyCliFixture(name, QDir(m_dir->path()));
}

QString tst_projectDocument::title(const projectDocument &doc)
{
    const QStandardItem *cell = doc.models().mdlFlatData->item(0, 0);
    return cell ? cell->text() : QString();
}

QString tst_projectDocument::titleOnDisk(const QString &project)
{
    projectDocument reader;
    if (!reader.open(project).ok())
        return QStringLiteral("<unreadable>");
    return title(reader);
}

void tst_projectDocument::startsEmpty()
{
    {
        projectDocument doc;
        QVERIFY(!doc.isOpen());
        QVERIFY(doc.path().isEmpty());
        QVERIFY(!doc.isModified());
        QVERIFY(!doc.readWithProblems());
        // A fresh document already holds models, never null ones, and registers them as the
        // current set.
        QVERIFY(doc.models().mdlOutline && doc.models().mdlStatus);
        QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 0);
        QCOMPARE(currentModels(), &doc.models());
        // Nowhere to save to; a project made in memory comes in by adopt().
        QVERIFY(!doc.save());
        QVERIFY(!doc.saveAs(path("Nothing.tvr")));
        QVERIFY(!QFileInfo::exists(path("Nothing.tvr")));
        QVERIFY(!doc.isOpen());
    }
    // A document no longer there is no longer the current project.
    QCOMPARE(currentModels(), nullptr);
}

void tst_projectDocument::openGood_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder") << false;
    QTest::newRow("zip") << true;
}

// The test runs twice: on the folder fixture as copied, and on a zip written from it by saveAs
// with saveToZip turned on.
void tst_projectDocument::openGood()
{
    QFETCH(bool, zip);
    QString project = copyFixture("novel");
    QVERIFY(!project.isEmpty());
    if (zip) {
        projectDocument maker;
        QVERIFY(maker.open(project).ok());
        projectSettings::instance()->setSaveToZip(true);
        QVERIFY(maker.saveAs(path("Zipped.tvr")));
        project = path("Zipped.tvr");
        QVERIFY(!QFileInfo::exists(path("Zipped")));
    }

    projectDocument doc;
    // The spies are created before open() so they count the signals emitted during it.
    QSignalSpy replaced(&doc, &projectDocument::modelsReplaced);
    QSignalSpy opened(&doc, &projectDocument::opened);
    QSignalSpy pathChanged(&doc, &projectDocument::pathChanged);
    const projectDocument::openResult result = doc.open(project);

    QVERIFY(result.ok());
    QVERIFY(!result.readWithProblems());
    QVERIFY2(result.load.missing.isEmpty(), qPrintable(result.load.missing.join(", ")));
    QVERIFY2(result.load.messages.isEmpty(), qPrintable(result.load.messages.join(", ")));
    QVERIFY(result.diagnostics.isEmpty());
    QCOMPARE(doc.path(), project);
    QVERIFY(doc.isOpen());
    QVERIFY(!doc.isModified());
    QVERIFY(!doc.readWithProblems());
    QVERIFY(!doc.needsConsentToSave());
    QVERIFY(doc.saveFailure().isEmpty());
    QCOMPARE(doc.openReport().load.missing, result.load.missing);
    // Opening sets saveToZip from the format of the file that was read: false for the folder row,
    // true for the zip row.
    QCOMPARE(projectSettings::instance()->saveToZip(), zip);

    QCOMPARE(title(doc), QString("The Harbour"));
    QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 3);
    QCOMPARE(doc.models().mdlLabels->rowCount(), 3); // "none", Idea, Draft
    QCOMPARE(currentModels(), &doc.models());

    // One open emits each of these signals exactly once.
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), project);
    QCOMPARE(pathChanged.count(), 1);

    // Saved back as it was read.
    QVERIFY(doc.save());
    QVERIFY(!doc.isModified());
    // What was written reads back with the same title.
    QCOMPARE(titleOnDisk(project), QString("The Harbour"));
}

// The views rebind to the new models while the old ones still exist; the old
// ones are freed afterwards.
void tst_projectDocument::openFreesOldModelsAfterRebinding()
{
    const QString project = copyFixture("novel");
    projectDocument doc;
    // QPointer becomes null once the object it tracks is destroyed, which lets the test see
    // exactly when the old outline model is freed.
    const QPointer<outlineModel> old = doc.models().mdlOutline;
    bool checked = false;
    // The lambda runs inside the modelsReplaced emission. At that moment the new models must be in
    // place and current, while the old outline model still exists.
    connect(&doc, &projectDocument::modelsReplaced, this, [&] {
        checked = true;
        QVERIFY(!old.isNull());
        QVERIFY(doc.models().mdlOutline != old.data());
        QCOMPARE(currentModels(), &doc.models());
        QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 3);
    });
    QVERIFY(doc.open(project).ok());
    QVERIFY(checked);
    QVERIFY(!old.isNull());
    // The old models survive open() and are freed only when the deferred-delete events are
    // delivered; sending them here, without an event loop, must leave the pointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
}

void tst_projectDocument::missingFileNeedsConsent()
{
    const QString project = copyFixture("novel");
    // Removing one file leaves a project that still opens but was read incomplete, so saving over
    // it would drop data unless the writer agrees.
    QVERIFY(QFile::remove(path("novel/infos.txt")));

    projectDocument doc;
    const projectDocument::openResult result = doc.open(project);
    QVERIFY(result.ok());
    QVERIFY(result.readWithProblems());
    QCOMPARE(result.load.missing, QStringList{"infos.txt"});
    QVERIFY(doc.readWithProblems());
    QVERIFY(doc.needsConsentToSave());
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 3);

    // Refused: the file is left as it was, and the reason is kept.
    QSignalSpy state(&doc, &projectDocument::stateChanged);
    QVERIFY(!doc.save());
    QVERIFY(!doc.saveFailure().isEmpty());
    QVERIFY(state.count() >= 1);
    // The refused save wrote nothing: the removed file is still absent.
    QVERIFY(!QFileInfo::exists(path("novel/infos.txt")));

    // With the writer's consent it is saved over.
    doc.allowSavingOverProblems();
    QVERIFY(!doc.needsConsentToSave());
    QVERIFY(doc.save());
    QVERIFY(doc.saveFailure().isEmpty());
    // The consented save writes the project whole again, which recreates infos.txt from the
    // models.
    QVERIFY(QFileInfo::exists(path("novel/infos.txt")));
    QCOMPARE(doc.path(), project);

    // The consent belongs to that open: read again, the project is whole.
    QVERIFY(doc.open(project).ok());
    QVERIFY(!doc.readWithProblems());
    QVERIFY(!doc.needsConsentToSave());
}

void tst_projectDocument::saveAsElsewhereNeedsNoConsent()
{
    const QString project = copyFixture("novel");
    QVERIFY(QFile::remove(path("novel/infos.txt")));
    projectDocument doc;
    QVERIFY(doc.open(project).ok());
    QVERIFY(doc.needsConsentToSave());

    const QString copy = path("Copy.tvr");
    QVERIFY(doc.saveAs(copy));
    QCOMPARE(doc.path(), copy);
    // A whole copy was written: nothing of it was left unread.
    QVERIFY(!doc.readWithProblems());
    QVERIFY(!doc.needsConsentToSave());
    QVERIFY(doc.save());
    // The incomplete original was left untouched: only the new path was written.
    QVERIFY(!QFileInfo::exists(path("novel/infos.txt")));
    QVERIFY(QFileInfo::exists(path("Copy/infos.txt")));
}

void tst_projectDocument::notAProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written unless the file is to be missing
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty file") << "Empty.tvr" << QByteArray() << true;
    QTest::newRow("text") << "Letter.tvr" << QByteArray("Dear reader,\nthis is a letter.\n") << true;
    QTest::newRow("version 0 in a plain file") << "Zero.tvr" << QByteArray("0") << true;
    // This row's bytes are empty in the table; the test writes the archive itself and reads its
    // bytes back for the final comparison.
    QTest::newRow("another program's zip") << "Other.tvr" << QByteArray() << true;
    QTest::newRow("no such file") << "Gone.tvr" << QByteArray() << false;
}

void tst_projectDocument::notAProject()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    const QString file = path(name);
    // The zip row is picked by its data tag: an archive with OpenDocument entries is written
    // through zipArchive, then its bytes are kept to check later that the failed open did not
    // alter it.
    if (QTest::currentDataTag() == QByteArray("another program's zip")) {
        QVERIFY(zipArchive::write(file, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                                         {"content.xml", "<office:document-content/>"}}));
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        bytes = read.readAll();
    } else if (exists) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A project is opened and edited first, so the test can show that a failed open leaves it
    // exactly as it was, unsaved edit included.
    const QString project = copyFixture("novel");
    projectDocument doc;
    QVERIFY(doc.open(project).ok());
    doc.models().mdlFlatData->item(0, 0)->setText("Edited");
    QVERIFY(doc.isModified());
    // The copy keeps the model pointers as they were before the failed open, for the pointer
    // comparisons below.
    const projectModels before = doc.models();
    QSignalSpy replaced(&doc, &projectDocument::modelsReplaced);
    QSignalSpy opened(&doc, &projectDocument::opened);

    const projectDocument::openResult result = doc.open(file);
    QVERIFY(!result.ok());
    QVERIFY(!result.readWithProblems());
    // Even a failed open must explain itself with non-blank messages.
    QVERIFY(!result.load.messages.isEmpty());
    QVERIFY(!result.load.messages.join(' ').trimmed().isEmpty());
    // The open project is as it was: same models, path and state.
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(doc.models().mdlOutline, before.mdlOutline);
    QCOMPARE(doc.models().mdlFlatData, before.mdlFlatData);
    QCOMPARE(doc.models().mdlCharacter, before.mdlCharacter);
    QCOMPARE(currentModels(), &doc.models());
    QCOMPARE(doc.path(), project);
    QVERIFY(doc.isModified());
    QCOMPARE(title(doc), QString("Edited"));
    QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 3);
    // The file was not touched.
    if (exists) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    } else {
        QVERIFY(!QFileInfo::exists(file));
    }
}

// One row for each kind of model change notification; each one alone must mark the document
// modified.
void tst_projectDocument::modelChangesModify_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cell edited") << "dataChanged";
    QTest::newRow("row added") << "rowsInserted";
    QTest::newRow("row removed") << "rowsRemoved";
    QTest::newRow("rows moved") << "rowsMoved";
    QTest::newRow("model reset") << "modelReset";
}

void tst_projectDocument::modelChangesModify()
{
    QFETCH(QString, change);
    projectDocument doc;
    QVERIFY(doc.open(copyFixture("novel")).ok());
    QVERIFY(!doc.isModified());
    QSignalSpy state(&doc, &projectDocument::stateChanged);
    QSignalSpy contents(&doc, &projectDocument::contentsChanged);

    const projectModels &m = doc.models();
    const auto apply = [&] {
        if (change == "dataChanged") {
            m.mdlFlatData->item(0, 0)->setText(m.mdlFlatData->item(0, 0)->text() + "!");
        } else if (change == "rowsInserted") {
            m.mdlLabels->appendRow(new QStandardItem("Research"));
        } else if (change == "rowsRemoved") {
            m.mdlLabels->removeRow(m.mdlLabels->rowCount() - 1);
        } else if (change == "rowsMoved") {
            // Moves row 0 to the end: the destination row is rowCount(), one past the last row.
            QVERIFY(m.mdlOutline->moveRows(QModelIndex(), 0, 1, QModelIndex(), m.mdlOutline->rowCount()));
        } else if (change == "modelReset") {
            // Clearing the model stands for the reset row.
            m.mdlStatus->clear();
        }
    };
    apply();
    QVERIFY(doc.isModified());
    // The state changes exactly once, from unmodified to modified, whichever change was made.
    QCOMPARE(state.count(), 1);
    QVERIFY(contents.count() >= 1);

    // Already modified: the state does not change again, the contents do.
    const int before = contents.count();
    m.mdlFlatData->item(0, 1)->setText("Another subtitle");
    QCOMPARE(state.count(), 1);
    QVERIFY(contents.count() > before);

    QVERIFY(doc.save());
    QVERIFY(!doc.isModified());
    // A successful save is the second state change, back to unmodified.
    QCOMPARE(state.count(), 2);
}

void tst_projectDocument::saveAsChangesPath()
{
    const QString project = copyFixture("novel");
    projectDocument doc;
    QVERIFY(doc.open(project).ok());
    doc.models().mdlFlatData->item(0, 0)->setText("The Other Harbour");
    QSignalSpy pathChanged(&doc, &projectDocument::pathChanged);

    const QString copy = path("Other.tvr");
    QVERIFY(doc.saveAs(copy));
    QCOMPARE(doc.path(), copy);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(pathChanged.first().first().toString(), copy);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.saveFailure().isEmpty());
    // saveAs to "Other.tvr" also writes the sibling "Other" folder.
    QVERIFY(QFileInfo(path("Other")).isDir());
    QCOMPARE(titleOnDisk(copy), QString("The Other Harbour"));
    QCOMPARE(titleOnDisk(project), QString("The Harbour"));

    // The next save goes to the new path.
    doc.models().mdlFlatData->item(0, 0)->setText("Third");
    QVERIFY(doc.save());
    QCOMPARE(titleOnDisk(copy), QString("Third"));
    QCOMPARE(titleOnDisk(project), QString("The Harbour"));
    // Save as under its own path is a save.
    QVERIFY(doc.saveAs(copy));
    // A saveAs to the current path emits no pathChanged, so the count stays at 1.
    QCOMPARE(pathChanged.count(), 1);
}

void tst_projectDocument::failedSave_data()
{
    // Each row is a target that cannot be written; the last row saves in place after the project
    // folder has been replaced by a plain file.
    QTest::addColumn<QString>("target"); // empty: save to its own path
    QTest::addColumn<bool>("folderBecomesFile");
    QTest::newRow("save as in a folder that does not exist") << "no/such/folder/Book.tvr" << false;
    // "novel.tvr" is the project file itself, so no folder can be created below it.
    QTest::newRow("save as below a file") << "novel.tvr/Book.tvr" << false;
    // "novel" is the existing project folder, and a project file cannot be written in its place.
    QTest::newRow("save as over a folder") << "novel" << false;
    QTest::newRow("save where the project folder became a file") << "" << true;
}

void tst_projectDocument::failedSave()
{
    QFETCH(QString, target);
    QFETCH(bool, folderBecomesFile);
    const QString project = copyFixture("novel");
    projectDocument doc;
    QVERIFY(doc.open(project).ok());
    doc.models().mdlFlatData->item(0, 0)->setText("Unsaved");
    QVERIFY(doc.isModified());
    // A file named like the project folder stops the folder from being written on a save in place.
    if (folderBecomesFile) {
        QVERIFY(QDir(path("novel")).removeRecursively());
        QFile f(path("novel"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("in the way");
        // A change on disk as well: the writer keeps this version.
        doc.allowOverwritingOutsideChanges();
    }
    QSignalSpy state(&doc, &projectDocument::stateChanged);
    QSignalSpy pathChanged(&doc, &projectDocument::pathChanged);

    const bool saved = target.isEmpty() ? doc.save() : doc.saveAs(path(target));
    QVERIFY(!saved);
    QVERIFY(doc.isModified());
    QVERIFY(!doc.saveFailure().isEmpty());
    QVERIFY(state.count() >= 1);
    // A failed save changes neither the path nor the unsaved edit: no pathChanged signal, and the
    // title still reads "Unsaved".
    QCOMPARE(doc.path(), project);
    QCOMPARE(pathChanged.count(), 0);
    QCOMPARE(title(doc), QString("Unsaved"));

    // The models still hold everything: a save that can be written succeeds
    // and clears the reason.
    if (folderBecomesFile)
        QVERIFY(QFile::remove(path("novel")));
    QVERIFY(doc.save());
    QVERIFY(!doc.isModified());
    QVERIFY(doc.saveFailure().isEmpty());
    QCOMPARE(titleOnDisk(project), QString("Unsaved"));
}

void tst_projectDocument::adoptStartsModified()
{
    projectDocument doc;
    QSignalSpy replaced(&doc, &projectDocument::modelsReplaced);
    // This swaps in empty models and emits modelsReplaced once, but the document stays closed.
    doc.replaceWithEmptyModels();
    QCOMPARE(replaced.count(), 1);
    QVERIFY(!doc.isOpen());
    // With these sizes, the generator fills the models with 2 chapters of 2 texts each, 10 words
    // per text, 2 characters, 1 plot and 3 world entries.
    projectGenerator::size s;
    s.chapters = 2;
    s.textsPerChapter = 2;
    s.wordsPerText = 10;
    s.characters = 2;
    s.plots = 1;
    s.worldEntries = 3;
    // The set holds the document's models: filling it fills them.
    projectModels filled = doc.models();
    projectGenerator::generate(&filled, s);

    QSignalSpy opened(&doc, &projectDocument::opened);
    const QString project = path("New.tvr");
    // adopt() opens the document under a path and marks it modified, but writes nothing; the file
    // exists only after the save below.
    doc.adopt(project);
    QVERIFY(doc.isOpen());
    QCOMPARE(doc.path(), project);
    QVERIFY(doc.isModified());
    QVERIFY(!doc.readWithProblems());
    QCOMPARE(opened.count(), 1);
    QVERIFY(!QFileInfo::exists(project));

    QVERIFY(doc.save());
    QVERIFY(!doc.isModified());
    projectDocument reader;
    QVERIFY(reader.open(project).ok());
    // Reading the saved file back in a separate document must give the same number of top-level
    // outline items as the document that saved it.
    QCOMPARE(reader.models().mdlOutline->rootItem->childCount(), doc.models().mdlOutline->rootItem->childCount());
}

void tst_projectDocument::closeEmptiesWithoutSaving()
{
    const QString project = copyFixture("novel");
    projectDocument doc;
    QVERIFY(doc.open(project).ok());
    doc.models().mdlFlatData->item(0, 0)->setText("Never saved");
    QSignalSpy replaced(&doc, &projectDocument::modelsReplaced);
    QSignalSpy closed(&doc, &projectDocument::closed);
    QSignalSpy pathChanged(&doc, &projectDocument::pathChanged);
    bool closedWhenReplaced = false;
    // The lambda records whether the document was already closed when modelsReplaced fired;
    // close() must emit it only after the document is no longer open.
    connect(&doc, &projectDocument::modelsReplaced, this, [&] { closedWhenReplaced = !doc.isOpen(); });

    // Closing discards the unsaved edit: the models are replaced by empty ones, the path is
    // cleared and pathChanged carries an empty string.
    doc.close();
    QVERIFY(!doc.isOpen());
    QVERIFY(doc.path().isEmpty());
    QVERIFY(!doc.isModified());
    QVERIFY(doc.saveFailure().isEmpty());
    QCOMPARE(doc.models().mdlOutline->rootItem->childCount(), 0);
    QCOMPARE(doc.models().mdlFlatData->rowCount(), 0);
    QCOMPARE(currentModels(), &doc.models());
    QCOMPARE(replaced.count(), 1);
    QVERIFY(closedWhenReplaced);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QVERIFY(pathChanged.first().first().toString().isEmpty());
    // The edit never reached the disk: the saved title is still the original one.
    QCOMPARE(titleOnDisk(project), QString("The Harbour"));
}

void tst_projectDocument::diagnosticsCaptured_data()
{
    // Each row opens the "troubled" fixture: with capture on, log output collected during the open
    // goes into result.diagnostics; with it off, that output reaches the message handler instead.
    QTest::addColumn<bool>("capture");
    QTest::newRow("captured") << true;
    QTest::newRow("logged") << false;
}

// "troubled" lacks infos.txt, holds a stray folder and two items of one ID.
void tst_projectDocument::diagnosticsCaptured()
{
    QFETCH(bool, capture);
    const QString project = copyFixture("troubled");
    projectDocument doc;
    projectDocument::openOptions options;
    options.captureDiagnostics = capture;
    // ignoreMessage makes the test fail unless a warning matching "same IDs" is emitted, so this
    // row proves the warning still reaches the handler when capture is off.
    if (!capture)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("same IDs"));
    const projectDocument::openResult result = doc.open(project, options);
    QVERIFY(result.ok());
    QVERIFY(result.readWithProblems());
    QVERIFY(result.load.missing.contains("infos.txt"));
    // Load warnings are reported in both rows; only the diagnostics list depends on the option.
    QVERIFY2(result.load.warnings.join(' ').contains("stray"), qPrintable(result.load.warnings.join(", ")));
    if (capture) {
        QVERIFY2(result.diagnostics.join(' ').contains("same IDs: 3"), qPrintable(result.diagnostics.join(", ")));
        // Each captured line must be stored without leading or trailing white space.
        for (const QString &line : result.diagnostics)
            QCOMPARE(line, line.trimmed());
    } else {
        QVERIFY(result.diagnostics.isEmpty());
    }
    // openReport() keeps the same diagnostics that open() returned.
    QCOMPARE(doc.openReport().diagnostics, result.diagnostics);

    // The capture ends with the open: later messages reach the handler again.
    const QLoggingCategory category("narrix.test");
    QTest::ignoreMessage(QtWarningMsg, "after the open");
    // If capture were still active, this warning would never reach the handler and the
    // ignoreMessage above would fail the test.
    qCWarning(category) << "after the open";
}

// QTEST_MAIN builds main() for this test class; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_projectDocument)
#include "tst_projectDocument.moc"
