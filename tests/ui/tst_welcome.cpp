// Welcome screen: templates and their totals, level editing, recent files,
// the automatic opening preference and the file dialogs' flows.
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "ui/base/dialogs.h"
#include "ui/pages/generalPage.h"
#include "ui/pages/plotPanel.h"
#include "ui/pages/summaryPage.h"
#include "ui/pages/welcome.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/lineEditView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Matches the exact text at any depth and returns the first hit, or nullptr when there is none.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Returns nullptr for an empty grid position, so tests can assert that a cell holds no widget.
QWidget *cell(QGridLayout *grid, int row, int column)
{
    QLayoutItem *item = grid->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

} // namespace

class tst_welcome : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    MainWindow *mw = nullptr;
    welcomeWidget *w = nullptr;
    // Every message box request is recorded here; answer is what each one returns.
    QList<dialogs::messageRequest> messages;
    // Every file dialog request is recorded here; chosenFile is what each one returns, and an
    // empty string acts as a cancel.
    QList<dialogs::fileRequest> fileRequests;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QString chosenFile;

    // Selects a template as a click on its tree item in column 0 would; a missing name fails the
    // check inside this helper.
    void choose(const QString &name)
    {
        QTreeWidgetItem *item = findItem(w->templateTree(), name);
        QVERIFY2(item, qPrintable(name));
        w->changeTemplate(item, 0);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A store of our own: other test programs may run at the same time.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        QVERIFY(QSettings().fileName().startsWith(store.path()));
        // A fixed English locale makes the totals show group separators like "50,000" on any
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Both handlers capture this, so they read answer and chosenFile as they are at the moment
        // of each call.
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answer;
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &r) {
            fileRequests << r;
            return chosenFile;
        });
    }

    void init()
    {
        // Settings, records and replies are all reset, so recent files, answers and chosen files
        // never carry over between tests.
        QSettings().clear();
        messages.clear();
        fileRequests.clear();
        answer = QMessageBox::Ok;
        chosenFile.clear();
        mw = new MainWindow;
        w = mw->welcome();
    }

    void cleanup()
    {
        delete mw;
        mw = nullptr;
    }

    void treeLayout()
    {
        QCOMPARE(w->templateTree()->topLevelItemCount(), 3);
        const QStringList headers{"Fiction", "Non-fiction", "Demo projects"};
        const QList<QStringList> children{{"Empty fiction", "Novel", "Novella", "Short Story", "Trilogy"},
                                          {"Empty non-fiction", "Research paper"}};
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *header = w->templateTree()->topLevelItem(i);
            QCOMPARE(header->text(0), headers.at(i));
            // Headers are enabled but not selectable, so they can be clicked without becoming the
            // chosen template.
            QVERIFY(header->flags() & Qt::ItemIsEnabled);
            QVERIFY(!(header->flags() & Qt::ItemIsSelectable));
            QVERIFY(header->isExpanded());
            if (i < 2) {
                QStringList names;
                for (int c = 0; c < header->childCount(); ++c)
                    names << header->child(c)->text(0);
                QCOMPARE(names, children.at(i));
            }
        }
        // Every demo file is listed by its name without ".tvr".
        const QStringList demos = QDir(appPath("sample-projects")).entryList({"*.tvr"}, QDir::Files, QDir::Name);
        QTreeWidgetItem *demoHeader = w->templateTree()->topLevelItem(2);
        QCOMPARE(demoHeader->childCount(), demos.size());
        for (int c = 0; c < demos.size(); ++c)
            QCOMPARE(demoHeader->child(c)->text(0) + ".tvr", demos.at(c));
    }

    void clickingHeaderDoesNothing()
    {
        choose("Novel");
        // Passing a header item as the clicked item leaves the chosen template unchanged.
        w->changeTemplate(w->templateTree()->topLevelItem(1), 0);
        QCOMPARE(w->templateList().at(w->currentTemplate()).name, QString("Novel"));
    }

    void totals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("total");
        // Novel: 20 chapters of 5 scenes of 500 words gives 50,000 words, and 50,000 / 250 words
        // per page gives 200 pages.
        QTest::newRow("Novel") << "Novel" << "<b>Total:</b> 50,000 words (~ 200 pages)";
        QTest::newRow("Novella") << "Novella" << "<b>Total:</b> 25,000 words (~ 100 pages)";
        QTest::newRow("Short Story") << "Short Story" << "<b>Total:</b> 10,000 words (~ 40 pages)";
        QTest::newRow("Trilogy") << "Trilogy" << "<b>Total:</b> 225,000 words (~ 900 pages)";
        // Research paper: 3 sections of 1,000 words gives 3,000 words and 12 pages.
        QTest::newRow("Research paper") << "Research paper" << "<b>Total:</b> 3,000 words (~ 12 pages)";
    }
    void totals()
    {
        QFETCH(QString, name);
        QFETCH(QString, total);
        choose(name);
        QCOMPARE(w->totalLabel()->text(), total);
        QVERIFY(!w->totalLabel()->isHidden());
        // Each of these templates already has a word-count row, so "Add word count" is off while
        // "Add level" stays on.
        QVERIFY(!w->addWordCountButton()->isEnabled());
        QVERIFY(w->addLevelButton()->isEnabled());
    }

    void spinBoxChangesTotal()
    {
        choose("Novel");
        // Row 2, column 1 is the spin box of the word-count row.
        auto *spin = qobject_cast<QSpinBox *>(cell(w->templateGrid(), 2, 1));
        QVERIFY(spin);
        QCOMPARE(spin->maximum(), 999999);
        // 20 × 5 × 1,000 = 100,000 words, 400 pages.
        spin->setValue(1000);
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 100,000 words (~ 400 pages)"));
        // A count of zero, and pages rounded down.
        auto *scenes = qobject_cast<QSpinBox *>(cell(w->templateGrid(), 1, 1));
        // Row 1 is the scenes row; with zero scenes the whole product is zero.
        scenes->setValue(0);
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 0 words (~ 0 pages)"));
        scenes->setValue(1);
        // 20 × 1 × 999 = 19,980 words, and 19,980 / 250 = 79.92 is shown as 79 pages.
        spin->setValue(999);
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 19,980 words (~ 79 pages)"));
    }

    void rowsOfTemplate()
    {
        choose("Novel");
        QGridLayout *grid = w->templateGrid();
        // Columns are: "of" label, count spin box, level name or "words each." label, delete
        // button.
        QCOMPARE(grid->rowCount() >= 3, true);
        // First row: no "of", no delete button.
        QVERIFY(!cell(grid, 0, 0));
        QVERIFY(!cell(grid, 0, 3));
        QCOMPARE(qobject_cast<QLineEdit *>(cell(grid, 0, 2))->text(), QString("Chapter"));
        QCOMPARE(qobject_cast<QLabel *>(cell(grid, 1, 0))->text(), QString("of"));
        QVERIFY(qobject_cast<QPushButton *>(cell(grid, 1, 3)));
        QCOMPARE(qobject_cast<QLabel *>(cell(grid, 2, 2))->text(), QString("words each."));
        QCOMPARE(qobject_cast<QSpinBox *>(cell(grid, 0, 1))->value(), 20);

        // Deleting the word-count row hides the total and offers "Add word count".
        qobject_cast<QPushButton *>(cell(grid, 2, 3))->click();
        QCOMPARE(w->templateList().at(w->currentTemplate()).levels.size(), 2);
        QVERIFY(w->totalLabel()->isHidden());
        QVERIFY(w->addWordCountButton()->isEnabled());
        w->addWordCountButton()->click();
        // The row added back has 500 words, no name, and is marked as the word count.
        QCOMPARE(w->templateList().at(w->currentTemplate()).levels.last(), (templateLevel{500, QString(), true}));
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 50,000 words (~ 200 pages)"));
    }

    void addLevelBeforeWordCount()
    {
        choose("Novel");
        // The new level {10, "Text"} goes in before the word-count level, not after it.
        w->addLevelButton()->click();
        const QList<templateLevel> levels = w->templateList().at(w->currentTemplate()).levels;
        QCOMPARE(levels.size(), 4);
        QCOMPARE(levels.at(2), (templateLevel{10, "Text", false}));
        QVERIFY(levels.at(3).words);
        // 20 × 5 × 10 × 500 = 500,000 words, 2,000 pages.
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 500,000 words (~ 2,000 pages)"));
        QCOMPARE(qobject_cast<QLineEdit *>(cell(w->templateGrid(), 2, 2))->text(), QString("Text"));
    }

    void addLevelToEmptyTemplate()
    {
        // An empty template has no levels: no word count to add yet and no total to show.
        choose("Empty fiction");
        QVERIFY(!w->addWordCountButton()->isEnabled());
        QVERIFY(w->totalLabel()->isHidden());
        w->addLevelButton()->click();
        const QList<templateLevel> levels = w->templateList().at(w->currentTemplate()).levels;
        // The first level added to an empty template is {10, "Something"}; it is not a word count,
        // so the total stays hidden.
        QCOMPARE(levels, (QList<templateLevel>{{10, "Something", false}}));
        QVERIFY(w->addWordCountButton()->isEnabled());
        QVERIFY(w->totalLabel()->isHidden());
    }

    void editsSurviveReselection()
    {
        choose("Novella");
        qobject_cast<QSpinBox *>(cell(w->templateGrid(), 0, 1))->setValue(12);
        auto *name = qobject_cast<QLineEdit *>(cell(w->templateGrid(), 1, 2));
        name->setText("Part");
        // setText alone does not emit textEdited, so the signal is sent by hand to store the new
        // name.
        emit name->textEdited("Part");
        choose("Novel");
        choose("Novella");
        QCOMPARE(qobject_cast<QSpinBox *>(cell(w->templateGrid(), 0, 1))->value(), 12);
        QCOMPARE(qobject_cast<QLineEdit *>(cell(w->templateGrid(), 1, 2))->text(), QString("Part"));
        // 12 chapters × 5 scenes × 500 words = 30,000 words, 120 pages, so the edit was kept when
        // the template was chosen again.
        QCOMPARE(w->totalLabel()->text(), QString("<b>Total:</b> 30,000 words (~ 120 pages)"));
    }

    void recentFilesCappedAndReordered()
    {
        // Eleven entries into a list capped at ten: the newest comes first and "/p/0.tvr", the
        // oldest, is dropped.
        for (int i = 0; i < 11; ++i)
            welcomeWidget::appendToRecentFiles(QString("/p/%1.tvr").arg(i));
        QStringList recent = welcomeWidget::recentFiles();
        QCOMPARE(recent.size(), 10);
        QCOMPARE(recent.first(), QString("/p/10.tvr"));
        QCOMPARE(recent.last(), QString("/p/1.tvr"));

        // Adding a name already in the list moves it to the front, leaves no duplicate and keeps
        // the size at 10.
        welcomeWidget::appendToRecentFiles("/p/5.tvr");
        recent = welcomeWidget::recentFiles();
        QCOMPARE(recent.size(), 10);
        QCOMPARE(recent.first(), QString("/p/5.tvr"));
        QCOMPARE(recent.count("/p/5.tvr"), 1);
        QCOMPARE(recent.at(1), QString("/p/10.tvr"));
    }

    void missingRecentFileNotOffered()
    {
        QTemporaryDir dir;
        const QString present = dir.filePath("present.tvr");
        // Only present.tvr is created on disk; gone.tvr never exists.
        QFile(present).open(QIODevice::WriteOnly);
        welcomeWidget::appendToRecentFiles(dir.filePath("gone.tvr"));
        welcomeWidget::appendToRecentFiles(present);
        w->updateValues();
        // The recents menu lists only files that exist, by file name, with the full path as its
        // data and status tip.
        const QList<QAction *> actions = mw->menu("menuRecents")->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QString("present.tvr"));
        QCOMPARE(actions.first()->data().toString(), present);
        QCOMPARE(actions.first()->statusTip(), present);
        QCOMPARE(w->recentButton()->menu(), mw->menu("menuRecents"));
        // The missing one stays in the stored list.
        QCOMPARE(welcomeWidget::recentFiles().size(), 2);
    }

    // The screen lists the recent projects that still exist; a click opens one.
    void recentProjectsListedOnTheScreen()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Salt.tvr");
        // A copy of a bundled demo, so the sample itself is never changed by opening it.
        QVERIFY(QFile::copy(appPath("sample-projects/The Salt Archive.tvr"), project));
        // Gives the owner write access to the copy, in case the copied file kept the sample's
        // permissions.
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        welcomeWidget::appendToRecentFiles(dir.filePath("gone.tvr"));
        welcomeWidget::appendToRecentFiles(project);
        w->updateValues();
        QListWidget *list = w->recentList();
        QCOMPARE(list->count(), 1);
        // The entry is shown by its base name without ".tvr", with the native path as tooltip.
        QCOMPARE(list->item(0)->text(), QString("Salt"));
        QCOMPARE(list->item(0)->toolTip(), QDir::toNativeSeparators(project));
        // The window must be shown and exposed for the list to be visible and for the click to
        // land.
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        // Opening the project may not finish inside the click, so the check is retried until it
        // passes or times out.
        QTRY_COMPARE(mw->session()->currentProject(), project);
        QVERIFY(mw->session()->closeProject());

        // Without recent projects the list does not show.
        QSettings().remove("recentFiles");
        w->updateValues();
        QCOMPARE(list->count(), 0);
        QVERIFY(!list->isVisible());
    }

    void autoLoadPreference()
    {
        // With nothing stored, automatic opening is off and there is no last project.
        QCOMPARE(welcomeWidget::getAutoLoadValues(), std::make_pair(false, QString()));
        // Checking the box stores "autoLoad" straight away.
        w->loadLastProjectBox()->setChecked(true);
        QCOMPARE(QSettings().value("autoLoad").toBool(), true);
        QSettings().setValue("lastProject", "/p/last.tvr");
        QCOMPARE(welcomeWidget::getAutoLoadValues(), std::make_pair(true, QString("/p/last.tvr")));
        // Only booleans are stored.
        welcomeWidget::setAutoLoad(QString("false"));
        QCOMPARE(QSettings().value("autoLoad").toBool(), true);
        welcomeWidget::setAutoLoad(false);
        // updateValues() reads the stored false back into the check box.
        w->updateValues();
        QVERIFY(!w->loadLastProjectBox()->isChecked());
    }

    void projectExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("no extension") << "/d/Novel" << "/d/Novel.tvr";
        QTest::newRow("extension") << "/d/Novel.tvr" << "/d/Novel.tvr";
        // The ".tvr" check is case-sensitive, so ".TVR" still gets the extension added.
        QTest::newRow("upper case is no extension") << "/d/Novel.TVR" << "/d/Novel.TVR.tvr";
    }
    void projectExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QCOMPARE(withProjectExtension(typed), file);
    }

    void openDialog()
    {
        QSettings().setValue("lastAccessedDirectory", "/start/here");
        // chosenFile is empty here, so the dialog counts as cancelled: nothing opened, no recent
        // file, no message.
        w->openFile(); // cancelled
        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().mode, dialogs::fileRequest::open);
        QCOMPARE(fileRequests.first().caption, QString("Open project"));
        // The dialog starts in the stored "lastAccessedDirectory".
        QCOMPARE(fileRequests.first().dir, QString("/start/here"));
        QCOMPARE(fileRequests.first().filter, QString("Narrix project (*.tvr);;All files (*)"));
        QVERIFY(welcomeWidget::recentFiles().isEmpty());
        QVERIFY(messages.isEmpty());

        // A chosen file that does not exist: its folder remembered, then the
        // warning; a failed open stays out of the recent files.
        QTemporaryDir dir;
        chosenFile = dir.filePath("lost.tvr");
        w->openFile();
        // The chosen file's folder is stored before the open fails, so the next dialog starts
        // there.
        QCOMPARE(QSettings().value("lastAccessedDirectory").toString(), dir.path());
        QVERIFY(welcomeWidget::recentFiles().isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Warning"));
        QCOMPARE(messages.first().text,
                 QString("The file %1 does not exist. Has it been moved or deleted?").arg(chosenFile));
        QVERIFY(mw->session()->currentProject().isEmpty());
    }

    void createAsksBeforeOverwriting()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath("Old.tvr");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1");
        f.close();

        // The name is chosen without extension; once ".tvr" is added it names the existing file,
        // which prompts the question.
        chosenFile = dir.filePath("Old");
        // Cancel is the answer, so nothing is created, opened or added to the recent files.
        answer = QMessageBox::Cancel;
        w->createFile();
        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().caption, QString("Create New Project"));
        QCOMPARE(fileRequests.first().filter, QString("Narrix project (*.tvr)"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Warning"));
        QCOMPARE(messages.first().text, QString("Overwrite existing project %1 ?").arg(existing));
        QCOMPARE(messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(messages.first().defaultButton, QMessageBox::Cancel);
        QVERIFY(mw->session()->currentProject().isEmpty());
        QVERIFY(welcomeWidget::recentFiles().isEmpty());

        // Asked for no overwrite question: the file is left alone until the first save.
        w->createFile(existing, true);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(mw->session()->currentProject(), existing);
        // "[*]" is the window's modified-state placeholder next to the project name.
        QCOMPARE(mw->windowTitle(), QString("Old[*] - Narrix"));
        QCOMPARE(welcomeWidget::recentFiles(), QStringList{existing});
        QFile again(existing);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // The old content "1" is still in the file, since creating the project does not write it.
        QCOMPARE(again.readAll(), QByteArray("1"));
    }

    void createFromTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dropWordCount");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("goal");
        QTest::addColumn<QString>("viewMode");
        QTest::addColumn<QString>("topName");
        QTest::newRow("Novel") << "Novel" << false << 20 << 5 << 500 << "fiction" << "Chapter";
        QTest::newRow("Short Story") << "Short Story" << false << 0 << 10 << 1000 << "fiction" << "Scene";
        QTest::newRow("Research paper") << "Research paper" << false << 0 << 3 << 1000 << "simple" << "Section";
        // Deleting row 2 removes the word-count level, so every text gets a goal of 0.
        QTest::newRow("Novella without word count") << "Novella" << true << 10 << 5 << 0 << "fiction" << "Chapter";
        QTest::newRow("Empty fiction") << "Empty fiction" << false << 0 << 0 << 0 << "fiction" << "";
        // No template chosen: the project has no items at all.
        QTest::newRow("no template") << "" << false << 0 << 0 << 0 << "fiction" << "";
    }
    void createFromTemplate()
    {
        QFETCH(QString, name);
        QFETCH(bool, dropWordCount);
        QFETCH(int, folders);
        QFETCH(int, texts);
        QFETCH(int, goal);
        QFETCH(QString, viewMode);
        QFETCH(QString, topName);
        if (!name.isEmpty())
            choose(name);
        if (dropWordCount)
            w->deleteTemplateRow(2);
        QTemporaryDir dir;
        w->createFile(dir.filePath("New"));
        QCOMPARE(mw->session()->currentProject(), dir.filePath("New.tvr"));
        QCOMPARE(projectSettings::instance()->viewMode(), viewMode);

        abstractItem *root = mw->session()->models().mdlOutline->rootItem;
        // With folders the top level holds folders of texts; without, the texts sit at the top, as
        // in Short Story's 10 top-level texts.
        const int top = folders ? folders : texts;
        QCOMPARE(root->childCount(), top);
        for (int i = 0; i < top; ++i) {
            auto *item = static_cast<outlineItem *>(root->child(i));
            QCOMPARE(item->type(), QString(folders ? "folder" : "md"));
            QCOMPARE(item->title(), QString("%1 %2").arg(topName).arg(i + 1));
            QList<outlineItem *> leaves;
            if (folders) {
                QCOMPARE(item->childCount(), texts);
                for (int c = 0; c < texts; ++c)
                    leaves << static_cast<outlineItem *>(item->child(c));
                // Texts inside a folder are named "Scene 1" and up, whatever the top level is
                // called.
                QCOMPARE(leaves.last()->title(), QString("Scene %1").arg(texts));
            } else {
                leaves << item;
            }
            for (outlineItem *leaf : leaves) {
                QCOMPARE(leaf->type(), QString("md"));
                QCOMPARE(toInt(leaf->data(Outline::setGoal)), goal);
            }
        }
        // The whole book adds the goals up.
        QCOMPARE(toInt(root->data(Outline::goal)), goal * texts * (folders ? folders : 1));

        // Default lists.
        QCOMPARE(mw->session()->models().mdlLabels->rowCount(), 6);
        // The first label has no text, and its icon colour has alpha 0, so it is fully
        // transparent.
        QCOMPARE(mw->session()->models().mdlLabels->item(0)->text(), QString());
        QCOMPARE(iconColor(mw->session()->models().mdlLabels->item(0)->icon()).alpha(), 0);
        QCOMPARE(mw->session()->models().mdlLabels->item(1)->text(), QString("Idea"));
        QCOMPARE(iconColor(mw->session()->models().mdlLabels->item(1)->icon()), QColor(Qt::yellow));
        QCOMPARE(mw->session()->models().mdlLabels->item(5)->text(), QString("Research"));
        QCOMPARE(iconColor(mw->session()->models().mdlLabels->item(5)->icon()), QColor(Qt::cyan));
        QStringList statuses;
        for (int r = 0; r < mw->session()->models().mdlStatus->rowCount(); ++r)
            statuses << mw->session()->models().mdlStatus->item(r)->text();
        QCOMPARE(statuses, (QStringList{"", "TODO", "First draft", "Second draft", "Final"}));
        // Flat data has two rows of eight columns; the typing test below uses row 0 for the
        // general fields and row 1 for the summary.
        QCOMPARE(mw->session()->models().mdlFlatData->rowCount(), 2);
        QCOMPARE(mw->session()->models().mdlFlatData->columnCount(), 8);
        QCOMPARE(mw->session()->models().mdlCharacter->rowCount(), 0);
    }

    // The pages of a project made from a template are bound to it: what is
    // typed there goes into that project and is in its file once saved, and
    // the next project made shows nothing of the one before.
    void newProjectPagesTakeTyping()
    {
        mw->show();
        // The window must be active so that the key clicks reach the focused field.
        QVERIFY(QTest::qWaitForWindowActive(mw));
        QTemporaryDir dir;
        const QStringList titles{"The Salt Road", "Second Harvest"};
        // Two projects made one after the other, so the second shows whether anything of the first
        // is left in the pages.
        for (int n = 0; n < titles.size(); ++n) {
            choose("Novel");
            const QString file = dir.filePath(QString("Book%1.tvr").arg(n));
            w->createFile(file);
            QCOMPARE(mw->session()->currentProject(), file);

            // Fields 0 and 6 of the general page are stored in flat data row 0, columns 0 and 6.
            lineEditView *title = mw->generalTab()->fields().at(0);
            lineEditView *author = mw->generalTab()->fields().at(6);
            lineEditView *situation = mw->summaryTab()->txtSituation();
            MDEditCompleter *sentence = mw->summaryTab()->countedEditor(0);
            textEditView *plotSummary = mw->plots()->bookSummaryEditors().first();
            for (QWidget *field : {static_cast<QWidget *>(title), static_cast<QWidget *>(author),
                                   static_cast<QWidget *>(situation), static_cast<QWidget *>(sentence),
                                   static_cast<QWidget *>(plotSummary)})
                QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
            // Nothing of the book made before.
            QCOMPARE(title->text(), QString());
            QCOMPARE(situation->text(), QString());
            QCOMPARE(sentence->plainText(), QString());

            mw->tabMain()->setCurrentIndex(MainWindow::TabInfos);
            title->setFocus();
            QTest::keyClicks(title, titles.at(n));
            // Typing in the field must not move the main tab away from the information page.
            QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabInfos));
            QTest::keyClicks(author, "Ana Lind");
            QTest::keyClicks(situation, "What if the sea froze?");
            const QStandardItemModel *flat = mw->session()->models().mdlFlatData;
            QCOMPARE(flat->index(0, 0).data().toString(), titles.at(n));
            QCOMPARE(flat->index(0, 6).data().toString(), QString("Ana Lind"));
            QCOMPARE(flat->index(1, 0).data().toString(), QString("What if the sea froze?"));

            // After the save the file is loaded into separate models, so the check reads what was
            // written and not what is held in memory.
            QVERIFY(mw->session()->saveDatas());
            projectModels saved;
            QObject owner;
            saved.createEmpty(&owner);
            QVERIFY(loadProject(file, &saved).ok);
            QCOMPARE(saved.mdlFlatData->index(0, 0).data().toString(), titles.at(n));
            QCOMPARE(saved.mdlFlatData->index(0, 6).data().toString(), QString("Ana Lind"));
            QCOMPARE(saved.mdlFlatData->index(1, 0).data().toString(), QString("What if the sea froze?"));
            // Closing disables the fields and empties them, so the next pass starts from blank
            // pages.
            QVERIFY(mw->session()->closeProject());
            // Closed: the fields let go of the project.
            QVERIFY(!title->isEnabled());
            QCOMPARE(title->text(), QString());
        }
    }

    void cancelledCreateDoesNothing()
    {
        // chosenFile is empty, so the create dialog counts as cancelled: no project and no
        // overwrite question.
        w->createFile();
        QCOMPARE(fileRequests.size(), 1);
        QVERIFY(mw->session()->currentProject().isEmpty());
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(tst_welcome)
#include "tst_welcome.moc"
