// The text edit view: binding, write-back timing, following the model,
// "Various" for differing values, the editor appearance of outline texts,
// Ctrl+wheel, paste, right click and the spelling menu.

#include "core/base/enums.h"
#include "core/spelling/spellDictionary.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/basicHighlighter.h"
#include "ui/views/textEditView.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QtTest>

namespace {

// A spellDictionary whose answers come only from the three lists a test fills in: a word counts as
// misspelled exactly when it is a key of misspelled, its suggestions are that key's list, and
// addWord changes nothing the checks read but records the word in added, so a test can see what
// the view asked to add.
class fakeDictionary : public spellDictionary
{
public:
    // A key with an empty list still marks the word as misspelled, which is how spellingMenu gets
    // a menu with no suggestions for "qzx".
    QMap<QString, QStringList> misspelled; // word -> suggestions
    QStringList custom;
    QStringList added;
    bool isMisspelled(const QString &word) override { return misspelled.contains(word); }
    QStringList getSuggestions(const QString &word) override { return misspelled.value(word); }
    bool isCustomWord(const QString &word) override { return custom.contains(word); }
    void addWord(const QString &word) override { added << word; }
    // Removes every copy of the word from custom, so isCustomWord turns false for it; added is
    // left as it is.
    void removeWord(const QString &word) override { custom.removeAll(word); }
};

// Builds a flat table with one row per string and Outline::text + 1 columns, filling only the text
// column, so indexes in that column are valid and every other cell holds no data. For example,
// {"a", "b"} gives two rows whose text cells read "a" and "b". The parent takes ownership, which
// is why tests pass this and never delete the model.
QStandardItemModel *cellModel(const QStringList &texts, QObject *parent)
{
    auto *model = new QStandardItemModel(texts.size(), Outline::text + 1, parent);
    for (int row = 0; row < texts.size(); ++row)
        model->setData(model->index(row, Outline::text), texts.at(row));
    return model;
}

// Reads the text column of a top-level row as a string, so an empty or unset cell compares equal
// to QString().
QString cell(QAbstractItemModel *model, int row)
{
    return model->index(row, Outline::text).data().toString();
}

// Flattens a menu into strings so that its opening entries can be checked with one QCOMPARE. A
// separator becomes "--", an entry that opens a submenu becomes its text in brackets, and any
// other entry keeps its text, including the & of its shortcut.
QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("--") : a->menu() ? QStringLiteral("[%1]").arg(a->text()) : a->text());
    return texts;
}

} // namespace

class tst_textEditView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void writeBackAfterPause();
    void writeBackAtSpaceAndFocusLoss();
    void rebindingWritesPendingWords();
    void pendingWordsSurviveTheEditor_data();
    void pendingWordsSurviveTheEditor();
    void loadingSameTextKeepsCursor();
    void followsOnlyItsCell_data();
    void followsOnlyItsCell();
    void variousValues();
    void appearanceOfOutlineTexts_data();
    void appearanceOfOutlineTexts();
    void otherFieldsKeepTheirLook();
    void ctrlWheelChangesFontSize();
    void pasteIsPlainText();
    void rightClickMovesCursor();
    void spellingMenu_data();
    void spellingMenu();
    void correctingAndAddingWords();
    void spellcheckWithoutBackEnd();
    void automaticHeight();
    void nonBreakingSpacesKept();

private:
    // Creates an outline item of type "md" titled "t", appends it to the model and sets its text
    // through the model. It returns the index in the text column, which is the column the views in
    // these tests bind to.
    QModelIndex addText(outlineModel *model, const QString &text)
    {
        auto *item = new outlineItem(model, QStringLiteral("t"), QStringLiteral("md"));
        model->appendItem(item);
        const QModelIndex index = model->indexFromItem(item, Outline::text);
        model->setData(index, text);
        return index;
    }
};

// Runs before every test function. Test mode keeps QStandardPaths away from the user's real
// folders, resetting the project settings stops font, width or margin changes from leaking from
// one test into the next, and clearing the provider means no view can spellcheck unless a test
// installs a dictionary.
void tst_textEditView::init()
{
    QStandardPaths::setTestModeEnabled(true);
    projectSettings::instance()->reset();
    setSpellDictionaryProvider(nullptr);
}

// Typing alone does not write: the text reaches the model only when the single-shot timer fires
// after a pause, and three keystrokes give one write.
void tst_textEditView::writeBackAfterPause()
{
    auto *model = cellModel({QString()}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    QCOMPARE(view.writeBackTimer()->interval(), 500);
    QVERIFY(view.writeBackTimer()->isSingleShot());
    view.writeBackTimer()->setInterval(80); // the same timer, shorter for the test
    QSignalSpy writes(model, &QAbstractItemModel::dataChanged);

    QTest::keyClicks(&view, QStringLiteral("abc"));
    // Checked right after typing, so nothing has been written yet: "abc" has no space and the
    // timer is still pending.
    QCOMPARE(cell(model, 0), QString());
    QTRY_COMPARE(cell(model, 0), QStringLiteral("abc"));
    // Waiting well past the 80 ms interval shows that the timer did not fire a second time, so
    // dataChanged was emitted once for all three characters.
    QTest::qWait(200);
    QCOMPARE(writes.count(), 1);
}

void tst_textEditView::writeBackAtSpaceAndFocusLoss()
{
    auto *model = cellModel({QString()}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    view.writeBackTimer()->setInterval(80);
    QTest::keyClicks(&view, QStringLiteral("a b"));
    // The space writes at once, so the model already holds "a " while the "b" typed after it is
    // still waiting for the timer.
    QCOMPARE(cell(model, 0), QStringLiteral("a ")); // written at the space
    QTRY_COMPARE(cell(model, 0), QStringLiteral("a b"));

    // With an interval this long the timer cannot fire during the test, so the write checked below
    // must come from the focus-out event.
    view.writeBackTimer()->setInterval(100000);
    QTest::keyClicks(&view, QStringLiteral("c"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&view, &out);
    QCOMPARE(cell(model, 0), QStringLiteral("a bc"));
    // Losing focus also stops the pending timer, so the same text is not written a second time
    // later.
    QVERIFY(!view.writeBackTimer()->isActive());
}

void tst_textEditView::rebindingWritesPendingWords()
{
    auto *model = cellModel({QString(), QStringLiteral("other")}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    QTest::keyClicks(&view, QStringLiteral("typed"));
    // Rebinding writes the pending "typed" to row 0 before row 1 is loaded; if the order were
    // reversed, the typed word would be lost or end up in the wrong row.
    view.setCurrentModelIndex(model->index(1, Outline::text));
    QCOMPARE(cell(model, 0), QStringLiteral("typed"));
    QCOMPARE(view.toPlainText(), QStringLiteral("other"));
    // Loading the other text is no typing: nothing waits to be written.
    QVERIFY(!view.writeBackTimer()->isActive());
    // Row 1 keeps its own text, showing that loading it did not write the editor's contents back
    // into it.
    QCOMPARE(cell(model, 1), QStringLiteral("other"));
}

// Words typed just before the editor goes away reach the model, however it goes.
void tst_textEditView::pendingWordsSurviveTheEditor_data()
{
    // Each row names one way the view can stop editing its cell: deleted, hidden, or bound to an
    // invalid index.
    QTest::addColumn<QString>("how");
    QTest::newRow("destroyed") << "destroyed";
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("unbound") << "unbound";
}

void tst_textEditView::pendingWordsSurviveTheEditor()
{
    // The cell text ends with a space and the cursor is moved to the end, so typing "words" gives
    // "typed words" without the space itself causing an early write.
    QFETCH(QString, how);
    auto *model = cellModel({QStringLiteral("typed ")}, this);
    auto *view = new textEditView(nullptr, model->index(0, Outline::text));
    view->show();
    view->moveCursor(QTextCursor::End);
    QTest::keyClicks(view, QStringLiteral("words"));
    // The active timer and the unchanged cell show that the words are still pending when the view
    // goes away, so the write checked afterwards has to happen at once, during the delete, hide or
    // rebind.
    QVERIFY(view->writeBackTimer()->isActive());
    QCOMPARE(cell(model, 0), QStringLiteral("typed "));
    if (how == "destroyed")
        delete view;
    else if (how == "hidden")
        view->hide();
    else
        view->setCurrentModelIndex(QModelIndex());
    QCOMPARE(cell(model, 0), QStringLiteral("typed words"));
    // In the hidden and unbound rows the view still exists and is deleted here; in the destroyed
    // row it is already gone.
    if (how != "destroyed")
        delete view;
}

void tst_textEditView::loadingSameTextKeepsCursor()
{
    // Both rows hold the same text, so switching from one to the other loads nothing new into the
    // editor.
    auto *model = cellModel({QStringLiteral("same text"), QStringLiteral("same text")}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    QTextCursor c = view.textCursor();
    c.setPosition(4);
    view.setTextCursor(c);
    // The title column of row 1 is given, and the view moves it to the text column of that row.
    // Because the text it loads is the same, the cursor stays at 4 instead of going back to the
    // start.
    view.setCurrentModelIndex(model->index(1, Outline::title)); // moved to the text column
    QCOMPARE(view.currentIndex(), model->index(1, Outline::text));
    QCOMPARE(view.textCursor().position(), 4);
    QVERIFY(view.isEnabled());
    // An invalid index disables the view and empties it.
    view.setCurrentModelIndex(QModelIndex());
    QVERIFY(!view.isEnabled());
    QCOMPARE(view.toPlainText(), QString());
}

void tst_textEditView::followsOnlyItsCell_data()
{
    // Only a change to the exact bound cell (same row, column and parent) makes the view reload.
    // Every other change leaves the unsaved edit " edited" in place.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("its cell") << 0 << int(Outline::text) << false << true;
    QTest::newRow("another row") << 1 << int(Outline::text) << false << false;
    QTest::newRow("another column") << 0 << int(Outline::notes) << false << false;
    QTest::newRow("another parent") << 0 << int(Outline::text) << true << false;
}

void tst_textEditView::followsOnlyItsCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, child);
    QFETCH(bool, reloads);
    QStandardItemModel model(2, Outline::text + 1);
    model.setData(model.index(0, Outline::text), QStringLiteral("mine"));
    // Row 0, column 0 gets a child row so that the "another parent" case can use row 0 and the
    // text column under that parent: the same numbers as the bound cell, but a different index.
    model.setItem(0, 0, new QStandardItem(QStringLiteral("parent")));
    model.item(0, 0)->appendRow(QList<QStandardItem *>{new QStandardItem(), new QStandardItem()});
    // The child rows need as many columns as Outline::text + 1, or the index used for the "another
    // parent" case would be invalid.
    model.item(0, 0)->setColumnCount(Outline::text + 1);
    textEditView view(nullptr, model.index(0, Outline::text));
    view.moveCursor(QTextCursor::End);
    view.insertPlainText(QStringLiteral(" edited"));
    // Stopping the timer keeps " edited" out of the model, so a reload shows up as the editor's
    // text being replaced by "changed".
    view.writeBackTimer()->stop(); // not written yet

    const QModelIndex parent = child ? model.index(0, 0) : QModelIndex();
    model.setData(model.index(row, column, parent), QStringLiteral("changed"));
    QCOMPARE(view.toPlainText(), reloads ? QStringLiteral("changed") : QStringLiteral("mine edited"));
}

void tst_textEditView::variousValues()
{
    // Three rows with the same text. The view is given column 0 indexes and
    // setColumn(Outline::text) makes it read their text column.
    auto *model = cellModel({QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")}, this);
    QWidget window;
    auto *view = new textEditView(&window);
    view->setPlaceholderText(QStringLiteral("Summary"));
    auto *other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    // The window must be active, or the setFocus calls below would not move the focus and the
    // focus-out write could not be checked.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setColumn(Outline::text);
    const QList<QModelIndex> all{model->index(0, 0), model->index(1, 0), model->index(2, 0)};
    view->setCurrentModelIndexes(all);
    QCOMPARE(view->toPlainText(), QStringLiteral("x"));

    // Once one of the bound cells differs, the field is emptied and its placeholder changes from
    // "Summary" to "Various".
    model->setData(model->index(1, Outline::text), QStringLiteral("y"));
    QCOMPARE(view->toPlainText(), QString());
    QCOMPARE(view->placeholderText(), QStringLiteral("Various"));

    // Entering and leaving the field writes nothing.
    view->setFocus();
    QVERIFY(view->hasFocus());
    // Entering and leaving the field without typing must not write the empty text over the
    // differing values, and an explicit submit writes nothing either.
    other->setFocus();
    QVERIFY(!view->hasFocus());
    view->submit();
    QCOMPARE(cell(model, 0), QStringLiteral("x"));
    QCOMPARE(cell(model, 1), QStringLiteral("y"));

    view->setFocus();
    // Typed text replaces "Various", and at focus-out it is written to every bound row, including
    // the one that held "y".
    QTest::keyClicks(view, QStringLiteral("z"));
    QCOMPARE(view->toPlainText(), QStringLiteral("z"));
    other->setFocus();
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cell(model, row), QStringLiteral("z"));
}

void tst_textEditView::appearanceOfOutlineTexts_data()
{
    // maxWidth 0 means no width limit, so no max-width entry is expected in the style sheet. The
    // alignment setting maps to 0 for left, 1 for centred, and 3 or 7 for justified, as the rows
    // show.
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("entry"); // in the style sheet, or "" for none
    QTest::addColumn<int>("expectedAlignment");
    QTest::newRow("no width limit, left") << 0 << 0 << QString() << int(Qt::AlignLeft);
    QTest::newRow("600 pixels, centred") << 600 << 1 << QStringLiteral("max-width: 600px;") << int(Qt::AlignCenter);
    QTest::newRow("justified") << 600 << 3 << QStringLiteral("max-width: 600px;") << int(Qt::AlignJustify);
    QTest::newRow("any higher value justifies") << 450 << 7 << QStringLiteral("max-width: 450px;") << int(Qt::AlignJustify);
}

void tst_textEditView::appearanceOfOutlineTexts()
{
    QFETCH(int, maxWidth);
    QFETCH(int, alignment);
    QFETCH(QString, entry);
    QFETCH(int, expectedAlignment);
    // The editor settings are changed and stored before the view is created, so the view picks
    // them up when it loads its text.
    textEditorSettings editor = projectSettings::instance()->textEditor();
    editor.maxWidth = maxWidth;
    editor.textAlignment = alignment;
    editor.cursorWidth = 3;
    editor.font = QFont(QStringLiteral("DejaVu Sans"), 14).toString();
    projectSettings::instance()->setTextEditor(editor);
    outlineModel model;
    const QModelIndex index = addText(&model, QStringLiteral("one\ntwo"));

    QWidget parent;
    // The parent's object name is used in the background rule the view puts on its parent, as
    // checked below.
    parent.setObjectName(QStringLiteral("editorArea"));
    textEditView view(&parent, QModelIndex(), QString(), false, true);
    view.setCurrentModelIndex(index);
    const QString sheet = view.styleSheet();
    // A 14 pt font setting must appear as "font-size: 14pt;" in the view's own style sheet.
    QVERIFY2(sheet.contains(QLatin1String("font-size: 14pt;")), qPrintable(sheet));
    QCOMPARE(sheet.contains(QLatin1String("max-width")), !entry.isEmpty());
    if (!entry.isEmpty())
        QVERIFY2(sheet.contains(entry), qPrintable(sheet));
    QVERIFY(parent.styleSheet().startsWith(QLatin1String("QWidget#editorArea{background:")));
    QCOMPARE(view.cursorWidth(), 3);
    QCOMPARE(view.defaultFontSize(), 14);
    QCOMPARE(int(view.defaultBlockFormat().alignment()), expectedAlignment);
    // Every block of the two-line text carries the alignment, not only the default block format,
    // so both "one" and "two" are checked.
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(int(b.blockFormat().alignment()), expectedAlignment);
}

void tst_textEditView::otherFieldsKeepTheirLook()
{
    auto *notes = cellModel({QStringLiteral("notes")}, this);
    // A cell of a plain table is not an outline text, so its view gets no style sheet.
    textEditView view(nullptr, notes->index(0, Outline::text));
    QCOMPARE(view.styleSheet(), QString());
    outlineModel model;
    // The summaryFull column of an outline item is also left unstyled: here the style only changes
    // when an outline item's text column is shown.
    const QModelIndex summary = addText(&model, QString()).siblingAtColumn(Outline::summaryFull);
    view.setColumn(Outline::summaryFull);
    view.setModel(&model);
    view.setCurrentModelIndex(summary);
    QCOMPARE(view.styleSheet(), QString());
}

void tst_textEditView::ctrlWheelChangesFontSize()
{
    textEditorSettings editor = projectSettings::instance()->textEditor();
    editor.font = QFont(QStringLiteral("DejaVu Sans"), 12).toString();
    projectSettings::instance()->setTextEditor(editor);
    outlineModel model;
    // Two outline texts in two views check that a size change made in one view reaches the other
    // through the shared project settings.
    const QModelIndex a = addText(&model, QStringLiteral("a"));
    const QModelIndex b = addText(&model, QStringLiteral("b"));
    auto *notes = cellModel({QStringLiteral("notes")}, this);
    textEditView first(nullptr, a);
    textEditView second(nullptr, b);
    textEditView characterNotes(nullptr, notes->index(0, Outline::text));

    // A vertical delta of 120 is one wheel notch in Qt; with Ctrl held it adds 1 pt to the stored
    // font, so 12 becomes 13.
    QWheelEvent up(QPointF(5, 5), first.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(first.viewport(), &up);
    QFont font;
    font.fromString(projectSettings::instance()->textEditor().font);
    QCOMPARE(font.pointSizeF(), 13.0);
    QCOMPARE(first.defaultFontSize(), 13);
    QCOMPARE(second.defaultFontSize(), 13);
    QVERIFY(second.styleSheet().contains(QLatin1String("font-size: 13pt;")));
    // The notes view on a plain table stays without a style sheet even after the size change.
    QCOMPARE(characterNotes.styleSheet(), QString());

    // Half a notch from a high-resolution wheel.
    QWheelEvent half(QPointF(5, 5), first.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -60), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(first.viewport(), &half);
    font.fromString(projectSettings::instance()->textEditor().font);
    QCOMPARE(font.pointSizeF(), 12.5);
}

void tst_textEditView::pasteIsPlainText()
{
    auto *model = cellModel({QString()}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    // QClipboard takes ownership of the mime data, so it is not deleted here. The HTML has the
    // word in bold, the text version does not.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b>"));
    mime->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(view.toPlainText(), QStringLiteral("bold"));
    // Position 2 lies inside "bold", so its character format shows whether any bold came along
    // with the paste.
    QTextCursor c(view.document());
    c.setPosition(2);
    QVERIFY(c.charFormat().fontWeight() != QFont::Bold);
}

void tst_textEditView::rightClickMovesCursor()
{
    auto *model = cellModel({QStringLiteral("hello world")}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTextCursor at(view.document());
    // Position 8 in "hello world" is between "o" and "r" of "world".
    at.setPosition(8);
    const QPoint point = view.cursorRect(at).center();
    QMouseEvent press(QEvent::MouseButtonPress, point, view.viewport()->mapToGlobal(point), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    // A difference of one is allowed, because the centre of the cursor rectangle can fall on
    // either side of the position.
    QVERIFY(qAbs(view.textCursor().position() - 8) <= 1);
}

void tst_textEditView::spellingMenu_data()
{
    QTest::addColumn<QString>("text");
    // Only the start of the menu is compared: the view's spelling entries and the separator after
    // them come before the standard edit actions.
    QTest::addColumn<QStringList>("top"); // first entries of the menu
    QTest::newRow("misspelled with suggestions")
        << "a wrod here" << QStringList{"word", "ward", "&Add to dictionary", "--"};
    QTest::newRow("misspelled without suggestions")
        << "a qzx here" << QStringList{"(No suggestions)", "&Add to dictionary", "--"};
    QTest::newRow("custom word") << "a Narrix here" << QStringList{"&Remove from custom dictionary", "--"};
}

void tst_textEditView::spellingMenu()
{
    QFETCH(QString, text);
    QFETCH(QStringList, top);
    // The provider returns the same dictionary for any language name, so "fake:en" passed to the
    // view below is enough to turn spellchecking on.
    auto dict = std::make_shared<fakeDictionary>();
    dict->misspelled.insert(QStringLiteral("wrod"), {QStringLiteral("word"), QStringLiteral("ward")});
    dict->misspelled.insert(QStringLiteral("qzx"), {});
    dict->custom << QStringLiteral("Narrix");
    setSpellDictionaryProvider([dict](const QString &) { return dict; });
    auto *model = cellModel({text}, this);
    textEditView view(nullptr, model->index(0, Outline::text), QString(), true, true, QStringLiteral("fake:en"));
    QVERIFY(view.isSpellchecking());
    QTextCursor c(view.document());
    // Position 3 lies inside the second word of every text in the rows ("a " takes positions 0 and
    // 1), so the menu is built for that word.
    c.setPosition(3);
    view.setTextCursor(c);
    std::unique_ptr<QMenu> menu(view.createStandardContextMenu(QPoint(1, 1)));
    const QStringList texts = actionTexts(menu.get());
    QCOMPARE(texts.mid(0, top.size()), top);
    // Building the menu selects the word under the cursor, so a chosen suggestion replaces the
    // whole word.
    QVERIFY(view.textCursor().hasSelection()); // the word under the cursor
}

void tst_textEditView::correctingAndAddingWords()
{
    auto dict = std::make_shared<fakeDictionary>();
    dict->misspelled.insert(QStringLiteral("wrod"), {QStringLiteral("word")});
    setSpellDictionaryProvider([dict](const QString &) { return dict; });
    auto *model = cellModel({QStringLiteral("a wrod")}, this);
    textEditView view(nullptr, model->index(0, Outline::text), QString(), true, true, QStringLiteral("fake:en"));
    QTextCursor c(view.document());
    c.setPosition(3);
    view.setTextCursor(c);
    std::unique_ptr<QMenu> menu(view.createStandardContextMenu(QPoint(1, 1)));
    // Entry 0 is the one suggestion and entry 1 is "&Add to dictionary". The dictionary only
    // records the word and it stays misspelled, so the suggestion entry can still be used
    // afterwards.
    menu->actions().at(1)->trigger(); // add to dictionary
    QCOMPARE(dict->added, QStringList{QStringLiteral("wrod")});
    menu->actions().first()->trigger(); // the suggestion

    QCOMPARE(view.toPlainText(), QStringLiteral("a word"));
    // One undo brings back "wrod", so the replacement by the suggestion is a single edit step.
    view.document()->undo();
    QCOMPARE(view.toPlainText(), QStringLiteral("a wrod")); // one undo step
}

void tst_textEditView::spellcheckWithoutBackEnd()
{
    auto *model = cellModel({QStringLiteral("text")}, this);
    // init cleared the provider, so this view has no dictionary to check with and asking it to
    // spellcheck changes nothing.
    textEditView view(nullptr, model->index(0, Outline::text), QString(), true, true);
    QVERIFY(!view.isSpellchecking());
    view.toggleSpellcheck(true);
    QVERIFY(!view.isSpellchecking());
    std::unique_ptr<QMenu> menu(view.createStandardContextMenu(QPoint(1, 1)));
    QVERIFY(!actionTexts(menu.get()).contains(QStringLiteral("&Add to dictionary")));

    // A view without highlighter has nothing to draw underlines with.
    auto dict = std::make_shared<fakeDictionary>();
    setSpellDictionaryProvider([dict](const QString &) { return dict; });
    // This view is created with false, false as its flags, and even with a dictionary available it
    // will not turn spellchecking on.
    textEditView plain(nullptr, model->index(0, Outline::text), QString(), false, false, QStringLiteral("fake:en"));
    plain.toggleSpellcheck(true);
    QVERIFY(!plain.isSpellchecking());
    // The first view, asked again now that a provider exists, turns spellchecking on: the
    // dictionary is looked for when spellchecking is toggled, not only when the view is made.
    view.toggleSpellcheck(true);
    QVERIFY(view.isSpellchecking());
}

void tst_textEditView::automaticHeight()
{
    textEditorSettings editor = projectSettings::instance()->textEditor();
    // The top and bottom margins are added to the document height, so with 10 each a document 60
    // pixels high gives a minimum height of 80.
    editor.marginsTB = 10;
    projectSettings::instance()->setTextEditor(editor);
    auto *model = cellModel({QStringLiteral("one\ntwo\nthree")}, this);
    textEditView view(nullptr, model->index(0, Outline::text), QString(), false, false, QString(), true);
    view.resize(300, 50);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int expected = int(view.document()->size().height()) + 20;
    QCOMPARE(view.minimumHeight(), expected);
    // Two more lines make the document taller, and the minimum height follows the document without
    // the view being resized.
    view.insertPlainText(QStringLiteral("\nfour\nfive"));
    QVERIFY2(view.minimumHeight() > expected, qPrintable(QStringLiteral("%1 %2 %3").arg(view.minimumHeight()).arg(expected).arg(view.document()->size().height())));
}

void tst_textEditView::nonBreakingSpacesKept()
{
    // The text has U+00A0 before "!" and before "?", and a line break.
    const QString text = QString::fromUtf8("Oui\u00a0! Non\u00a0?\nFin");
    auto *model = cellModel({text}, this);
    textEditView view(nullptr, model->index(0, Outline::text));
    // Ctrl+End moves the cursor to the very end of the document, after "Fin".
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&view, QStringLiteral("."));
    view.submit();
    // The model must get back the exact original characters plus the dot, so the non-breaking
    // spaces are written as they were and not turned into ordinary spaces.
    QCOMPARE(cell(model, 0), text + QLatin1Char('.'));
}

// QTEST_MAIN creates a QApplication because the tests use widgets, and the moc include is needed
// because the test class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_textEditView)
#include "tst_textEditView.moc"
