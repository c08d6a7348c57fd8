// Smart typography in a Markdown editor: what typing gives, one Ctrl+Z
// taking back the replacement only, nothing in a code fence or with the
// project's setting off, and Fix typography on a selection, undoable.
#include "core/settings/projectSettings.h"
#include "ui/editors/smartTyping.h"
#include "ui/views/MDEditView.h"

#include <QApplication>
#include <QTextBlock>
#include <QtTest>

class tst_smartTyping : public QObject
{
    Q_OBJECT

    MDEditView *editor = nullptr;

    void typeFresh(const QString &text, const QString &keys)
    {
        editor->setPlainText(text);
        editor->document()->clearUndoRedoStacks();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, keys);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        smartTyping::installOnce();
    }
    void init()
    {
        projectSettings::instance()->reset();
        projectSettings::instance()->setDictionary(QString());
        editor = new MDEditView();
        editor->setEnabled(true); // as it is once bound to a text
        editor->show();
        QApplication::setActiveWindow(editor);
        editor->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(editor));
    }
    void cleanup()
    {
        delete editor;
        editor = nullptr;
    }

    // New projects type typographically.
    void onByDefault() { QVERIFY(projectSettings::instance()->smartTypography()); }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterUndo");
        QTest::newRow("quotes") << "\"It's\" late" << "“It’s” late" << QString();
        QTest::newRow("closing quote") << "\"Hi\"" << "“Hi”" << "“Hi\"";
        QTest::newRow("en dash") << "a--" << "a–" << "a--";
        QTest::newRow("em dash") << "a---" << "a—" << "a–-";
        QTest::newRow("ellipsis") << "so..." << "so…" << "so...";
        QTest::newRow("code span") << "`\"x\"`" << "`\"x\"`" << QString();
    }
    // The last replacement is one step of the editor's history.
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, afterUndo);
        typeFresh(QString(), keys);
        QCOMPARE(editor->toPlainText(), typed);
        if (afterUndo.isNull())
            return; // the last key replaced nothing: undo would take back typing
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), afterUndo);
    }

    void notInAFence()
    {
        typeFresh(QStringLiteral("```\ncode"), QStringLiteral(" \"x\" -- y..."));
        QCOMPARE(editor->document()->lastBlock().text(), QStringLiteral("code \"x\" -- y..."));
    }

    void notWhenSwitchedOff()
    {
        projectSettings::instance()->setSmartTypography(false);
        typeFresh(QString(), QStringLiteral("\"a\" -- b..."));
        QCOMPARE(editor->toPlainText(), QStringLiteral("\"a\" -- b..."));
    }

    // French quotes follow the project's language.
    void frenchProject()
    {
        projectSettings::instance()->setDictionary(QStringLiteral("Enchant:fr_FR"));
        typeFresh(QString(), QStringLiteral("\" Oui \""));
        QCOMPARE(editor->toPlainText(), QStringLiteral("«\u202FOui\u202F»"));
    }

    // The paragraphs of the selection only, in one step of the history.
    void fixSelection()
    {
        editor->setPlainText(QStringLiteral("\"a\" -- b\n\"c\" -- d\n```\n\"e\"\n```"));
        editor->document()->clearUndoRedoStacks();
        QTextCursor c(editor->document()->findBlockByNumber(1));
        c.setPosition(editor->document()->lastBlock().position() + 1, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
        QVERIFY(smartTyping::fixTypography(editor));
        QCOMPARE(editor->toPlainText(), QStringLiteral("\"a\" -- b\n“c” – d\n```\n\"e\"\n```"));
        QVERIFY(!smartTyping::fixTypography(editor));
        editor->undo();
        QCOMPARE(editor->toPlainText(), QStringLiteral("\"a\" -- b\n\"c\" -- d\n```\n\"e\"\n```"));
        editor->moveCursor(QTextCursor::Start);
        QVERIFY(smartTyping::fixTypography(editor));
        QCOMPARE(editor->toPlainText(), QStringLiteral("“a” – b\n“c” – d\n```\n\"e\"\n```"));
    }
};

QTEST_MAIN(tst_smartTyping)
#include "tst_smartTyping.moc"
