// Finding in the current text: the find bar over one editor (next and
// previous, wrapping, whole words, case, found as typed, Return and
// Shift+Return, Escape), and Edit › Find in the window, which opens it over
// the text of the Editor page from the text or from the outline tree.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/pages/editorPage.h"
#include "ui/pages/welcome.h"
#include "ui/session/projectSession.h"
#include "ui/views/MDEditView.h"
#include "ui/views/treeView.h"
#include "ui/widgets/findBar.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

class tst_findBar : public QObject
{
    Q_OBJECT
    QTemporaryDir store;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    // Each step finds from where the last match is; the positions are the
    // starts of the words selected, "!" where nothing is found.
    void findsInOrder_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QStringList>("steps");
        // "The tide. the Tide turned; tidelands."
        //     4         14        27
        QTest::newRow("next, wrapping") << "tide" << false << false << false
                                        << QStringList{"4", "14", "27", "4 wrapped"};
        QTest::newRow("previous, wrapping") << "tide" << false << false << true
                                            << QStringList{"27 wrapped", "14", "4", "27 wrapped"};
        QTest::newRow("whole words") << "tide" << true << false << false << QStringList{"4", "14", "4 wrapped"};
        QTest::newRow("match case") << "Tide" << false << true << false << QStringList{"14", "14 wrapped"};
        QTest::newRow("whole words and case") << "tide" << true << true << false
                                              << QStringList{"4", "4 wrapped"};
        QTest::newRow("not there") << "ebb" << false << false << false << QStringList{"!", "!"};
    }
    void findsInOrder()
    {
        QFETCH(QString, term);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        QFETCH(bool, backward);
        QFETCH(QStringList, steps);
        QTextEdit text;
        text.setPlainText("The tide. the Tide turned; tidelands.");
        findBar bar;
        bar.setTarget(&text);
        bar.field()->setText(term);
        bar.wholeWordsBox()->setChecked(wholeWords);
        bar.matchCaseBox()->setChecked(matchCase);
        for (const QString &step : steps) {
            const bool found = backward ? bar.findPrevious() : bar.findNext();
            if (step == "!") {
                QVERIFY(!found);
                QCOMPARE(bar.resultLabel()->text(), QString("Not found"));
                continue;
            }
            QVERIFY2(found, qPrintable(step));
            const QTextCursor cursor = text.textCursor();
            QCOMPARE(cursor.selectionStart(), step.section(' ', 0, 0).toInt());
            QCOMPARE(cursor.selectedText().compare(term, Qt::CaseInsensitive), 0);
            const QString wrapped = backward ? "Continued from the bottom" : "Continued from the top";
            QCOMPARE(bar.resultLabel()->text(), step.endsWith("wrapped") ? wrapped : QString());
        }
    }

    // Words are found as they are typed, the match growing from where it
    // started; Return and Shift+Return go on; Escape hides the bar and
    // gives the text the focus back.
    void keysOfTheField()
    {
        QWidget window;
        auto *text = new QTextEdit(&window);
        auto *bar = new findBar(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        layout->addWidget(bar);
        text->setPlainText("tidal, the tide, the tidelands");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bar->setTarget(text);
        bar->start();
        QVERIFY(bar->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bar->field()));

        QTest::keyClicks(bar->field(), "tid");
        QCOMPARE(text->textCursor().selectionStart(), 0);
        QTest::keyClicks(bar->field(), "e");
        QCOMPARE(text->textCursor().selectionStart(), 11);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        QCOMPARE(text->textCursor().selectionStart(), 21);
        QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(text->textCursor().selectionStart(), 11);
        QTest::keyClick(bar->field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text));
        QCOMPARE(text->textCursor().selectedText(), QString("tide"));

        // Words selected in the text become what to find.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        bar->start();
        QCOMPARE(bar->field()->text(), QString("tidal"));
        QCOMPARE(bar->field()->selectedText(), QString("tidal"));
    }

    // Edit › Find (Ctrl+F) opens the bar over the text of the Editor page,
    // from the text itself or from the outline tree; nothing to search on
    // another page.
    void findFromTheWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("find.tvr");
        MainWindow mw;
        mw.show();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        mw.welcome()->createFile(path);
        outlineModel *outline = mw.session()->models().mdlOutline;
        auto *scene = new outlineItem(nullptr, "Scene", "md");
        scene->setData(Outline::text, "The tide came in. The tide went out.");
        outline->appendItem(scene, QModelIndex());

        mw.tabMain()->setCurrentIndex(MainWindow::TabRedac);
        mainEditor *area = mw.editorTab()->mainEditor();
        area->setCurrentModelIndex(scene->index());
        MDEditView *text = area->currentEditor()->textEditor();
        QAction *find = mw.action("actFind");
        QCOMPARE(find->shortcut(), QKeySequence("Ctrl+F"));

        for (QWidget *focus : {static_cast<QWidget *>(text), static_cast<QWidget *>(mw.editorTab()->treeRedacOutline())}) {
            area->findInText()->hide();
            focus->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), focus);
            QVERIFY(find->isEnabled());
            QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(area->findInText()->isVisible());
            QCOMPARE(area->findInText()->target(), static_cast<QTextEdit *>(text));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area->findInText()->field()));
        }
        area->findInText()->field()->clear();
        QTest::keyClicks(area->findInText()->field(), "tide");
        QTest::keyClick(area->findInText()->field(), Qt::Key_Return);
        QCOMPARE(text->textCursor().selectionStart(), 22);

        mw.tabMain()->setCurrentIndex(MainWindow::TabInfos);
        QTRY_VERIFY(!find->isEnabled());
        mw.session()->closeProject();
    }
};

QTEST_MAIN(tst_findBar)
#include "tst_findBar.moc"
