// The outline views in the window, on a copy of the demo project: the item
// commands reach only the view that holds the focus, the buttons under the
// views, the messages of a refused merge, opening items.

#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/pages/characterPanel.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/pages/outlinePage.h"
#include "ui/widgets/statusLabel.h"
#include "ui/views/characterTreeView.h"
#include "ui/views/outlineView.h"
#include "ui/views/plotTreeView.h"
#include "ui/views/treeView.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class tst_outlinePages : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    QTemporaryDir dir;
    MainWindow *mw = nullptr;
    int questions = 0;

    outlineModel *outline() const { return mw->session()->models().mdlOutline; }

    outlineItem *find(const QString &title, abstractItem *from = nullptr) const
    {
        if (!from)
            from = outline()->rootItem;
        for (abstractItem *c : from->children()) {
            if (c->title() == title)
                return static_cast<outlineItem *>(c);
            if (outlineItem *found = find(title, c))
                return found;
        }
        return nullptr;
    }

    void select(QAbstractItemView *view, const QStringList &titles) const
    {
        view->selectionModel()->clearSelection();
        for (const QString &t : titles)
            view->selectionModel()->setCurrentIndex(find(t)->index(),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void focusOn(int tab, QWidget *widget)
    {
        mw->tabMain()->setCurrentIndex(tab);
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setCheckHandler([this](const dialogs::messageRequest &, const QString &) {
            ++questions;
            return dialogs::checkAnswer{QMessageBox::Yes, false};
        });
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    void init()
    {
        QSettings().clear();
        questions = 0;
        const QString project = dir.filePath("salt.tvr");
        QFile::remove(project);
        QVERIFY(QFile::copy(appPath("sample-projects/The Salt Archive.tvr"), project));
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        QVERIFY(mw->session()->loadProject(project));
        mw->editorTab()->treeRedacOutline()->expandAll();
        mw->outlineTab()->treeOutlineOutline()->expandAll();
    }

    void cleanup()
    {
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
    }

    void pagesShowTheViews()
    {
        QVERIFY(qobject_cast<treeView *>(mw->editorTab()->treeRedacOutline()));
        QCOMPARE(mw->outlineTab()->treeOutlineOutline()->model(), outline());
        QCOMPARE(mw->editorTab()->treeRedacOutline()->model(), outline());
        QVERIFY(mw->characters()->lstCharacters()->topLevelItemCount() == 3);
        QVERIFY(mw->outlineTab()->lstOutlinePlots()->showSubPlot());
        QVERIFY(mw->outlineTab()->lstOutlinePlots()->topLevelItem(0)->childCount() > 0);
    }

    // Delete with a selection in every view: only the focused view loses items.
    void deleteActsOnTheFocusedViewOnly_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("gone");
        QTest::newRow("outline table") << "table" << QStringList{"Writing back"};
        QTest::newRow("outline tree") << "tree" << QStringList{"The archive at dawn"};
        QTest::newRow("character list") << "characters" << QStringList{};
    }
    void deleteActsOnTheFocusedViewOnly()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, gone);
        treeView *tree = mw->editorTab()->treeRedacOutline();
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(tree, {"The archive at dawn"});
        select(table, {"Writing back"});
        characterTreeView *characters = mw->characters()->lstCharacters();
        characters->setCurrentItem(characters->topLevelItem(0)->child(0));
        QWidget *target = focus == "table" ? static_cast<QWidget *>(table)
                          : focus == "tree" ? static_cast<QWidget *>(tree)
                                            : characters;
        const int tab = focus == "table" ? MainWindow::TabOutline : focus == "tree" ? MainWindow::TabRedac
                                                                                      : MainWindow::TabPersos;
        focusOn(tab, target);
        QCOMPARE(mw->action("actDelete")->isEnabled(), !gone.isEmpty());
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(questions, gone.size());
        for (const QString &title : {"The archive at dawn", "Writing back"})
            QCOMPARE(find(title) == nullptr, gone.contains(title));
        QCOMPARE(mw->session()->models().mdlCharacter->count(), 4);
    }

    void buttonsActOnTheirView()
    {
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(table, {"Writing back"});
        const int before = find("High Tide")->childCount();
        mw->outlineTab()->btnOutlineAddText()->click();
        QCOMPARE(find("High Tide")->childCount(), before + 1);
        QCOMPARE(find("High Tide")->childItem(1)->title(), QString("New"));
        treeView *tree = mw->editorTab()->treeRedacOutline();
        select(tree, {"Tide notes"});
        mw->editorTab()->btnRedacRemoveItem()->click();
        QCOMPARE(questions, 1);
        QVERIFY(!find("Tide notes"));
        QVERIFY(find("Writing back"));
        mw->editorTab()->btnRedacAddFolder()->click();
        QVERIFY(find("Research and notes")->childCount() > 0);
    }

    void refusedMergeSaysWhy_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("texts of two folders") << QStringList{"Writing back", "Tide notes"}
                                              << "All items must be on the same level (share the same parent).";
        QTest::newRow("a text and a folder") << QStringList{"Writing back", "High Tide"}
                                             << "Select at least two items. Folders are ignored.";
    }
    void refusedMergeSaysWhy()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, message);
        treeView *tree = mw->editorTab()->treeRedacOutline();
        focusOn(MainWindow::TabRedac, tree);
        select(tree, selected);
        mw->refreshActionStates();
        mw->action("actMerge")->trigger();
        QCOMPARE(mw->statusLabelWidget()->text(), message);
    }

    void openingAnItemShowsItInTheTree()
    {
        QSignalSpy opened(mw, &MainWindow::itemOpenRequested);
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(table, {"Into the stacks"});
        QMenu *menu = table->makePopupMenu(table->visualRect(find("Into the stacks")->index()).center());
        menu->actions().first()->trigger();
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
        QCOMPARE(mw->editorTab()->treeRedacOutline()->currentIndex(), find("Into the stacks")->index());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(1).toBool(), false);
        select(table, {"Into the stacks", "Writing back"});
        menu = table->makePopupMenu(table->visualRect(find("Writing back")->index()).center());
        menu->actions().at(1)->trigger();
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened.last().at(1).toBool(), true);
    }
};

QTEST_MAIN(tst_outlinePages)
#include "tst_outlinePages.moc"
