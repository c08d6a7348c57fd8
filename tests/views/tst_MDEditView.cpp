// The Markdown editor: Return continuing lists, quotes, indentation and
// fences; the Format commands and clearing markup; links and image tooltips;
// typewriter scrolling; references in the summary fields and their popup.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/settings/projectSettings.h"
#include "core/project/projectDocument.h"
#include "ui/base/dialogs.h"
#include "ui/views/completer.h"
#include "ui/views/ImageTooltip.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/MDEditView.h"

#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QSettings>
#include "ui/highlighters/basicHighlighter.h"
#include <QToolTip>
#include <QtTest>

// Exercises a shown MDEditView bound to a one-row QStandardItemModel, recreated before each test
// with project settings reset afterwards. load puts a text in the model, binds the view and places
// the cursor. The tests then press keys, apply formats, or hover and click at points found with
// pointAt, and compare the plain text, the cursor or what was opened. Link opening is routed to
// urlCatcher and questions to a recording handler, while image tooltips go through the
// ImageTooltip singleton and its cache. The declared metatype lets formatActions::format be a
// QFETCH column.
Q_DECLARE_METATYPE(formatActions::format)

// Records the addresses that Ctrl+click opens instead of starting a browser.
class urlCatcher : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

class tst_MDEditView : public QObject
{
    Q_OBJECT

    QStandardItemModel *model = nullptr;
    MDEditView *view = nullptr;

    // A view bound to a text, shown, with the cursor at the end of `line`.
    void load(const QString &text, int line = -1)
    {
        model->setData(model->index(0, Outline::text), text);
        view->setCurrentModelIndex(model->index(0, Outline::text));
        QCoreApplication::processEvents(); // the highlighter's passes over the lines above
        QTextCursor c(view->document());
        if (line >= 0) {
            c = QTextCursor(view->document()->findBlockByNumber(line));
            c.movePosition(QTextCursor::EndOfBlock);
        } else {
            c.movePosition(QTextCursor::End);
        }
        view->setTextCursor(c);
    }

    // Viewport point in the middle of the first occurrence of `needle`.
    QPoint pointAt(const QString &needle, int occurrence = 0)
    {
        // at starts at -1 so the first search begins at 0, and each later one starts one past the
        // previous match: occurrence 1 finds the second copy.
        int at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = view->toPlainText().indexOf(needle, at + 1);
        QTextCursor c(view->document());
        // The middle character, so the point lies inside the word rather than on its edge.
        c.setPosition(at + needle.size() / 2);
        return view->cursorRect(c).center();
    }

private slots:
    void initTestCase()
    {
        projectSettings::instance()->reset();
        qRegisterMetaType<formatActions::format>();
    }

    void init()
    {
        // One row, with columns up to Outline::text so that index exists.
        model = new QStandardItemModel(1, Outline::text + 1);
        view = new MDEditView;
        // A fixed size, so the point (590, 390) used below lies inside the viewport but below any
        // short text.
        view->resize(600, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    void cleanup()
    {
        delete view;
        delete model;
        // Tests change the editor settings on the singleton, so they are reset for the next one.
        projectSettings::instance()->reset();
    }

    // Each row: the text, the line whose end the cursor starts at, the modifiers held with Return,
    // the whole expected text, and the line the cursor should end on.
    void returnKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("cursorLine");
        const int none = Qt::NoModifier;
        QTest::newRow("number") << "1. first" << 0 << none << "1. first\n2. " << "2. ";
        // Continuing a list increments its marker: 9) becomes 10), keeping the delimiter, and
        // letters run on after z to aa.
        QTest::newRow("number with carry") << "9) nine" << 0 << none << "9) nine\n10) " << "10) ";
        QTest::newRow("letter") << "b. x" << 0 << none << "b. x\nc. " << "c. ";
        QTest::newRow("letter after z") << "z. x" << 0 << none << "z. x\naa. " << "aa. ";
        QTest::newRow("bullet") << "  - item" << 0 << none << "  - item\n  - " << "  - ";
        // Return on an item with no content removes its marker, leaving the indentation, and
        // starts a plain line instead of another item.
        QTest::newRow("empty item ends the list") << "- a\n  - " << 1 << none << "- a\n  \n" << "";
        // Two trailing spaces are a hard break, so the next line is indented to the item's text,
        // as Shift+Return does after adding the spaces; Ctrl+Return gives a bare new line.
        QTest::newRow("continuation line") << "- item  " << 0 << none << "- item  \n  " << "  ";
        QTest::newRow("shift: hard break") << "- item" << 0 << int(Qt::ShiftModifier) << "- item  \n  " << "  ";
        QTest::newRow("ctrl: bare break") << "- item" << 0 << int(Qt::ControlModifier) << "- item\n" << "";
        QTest::newRow("quote") << "> > quote" << 0 << none << "> > quote\n> > " << "> > ";
        // An empty quote line is emptied entirely, nested markers included, ending the quote.
        QTest::newRow("empty quote line ends the quote") << "> quote\n> " << 1 << none << "> quote\n\n" << "";
        QTest::newRow("empty nested quote line ends it") << "> > quote\n> > " << 1 << none << "> > quote\n\n" << "";
        QTest::newRow("bullet right under a paragraph") << "Paragraph\n- item" << 1 << none
                                                        << "Paragraph\n- item\n- " << "- ";
        QTest::newRow("item 1 right under a paragraph") << "Paragraph\n1. item" << 1 << none
                                                        << "Paragraph\n1. item\n2. " << "2. ";
        // Only an ordered list starting at 1 continues right under a paragraph; one starting at 2
        // is read as text.
        QTest::newRow("item 2 right under a paragraph is text") << "Paragraph\n2. item" << 1 << none
                                                                << "Paragraph\n2. item\n" << "";
        QTest::newRow("indentation") << "    code" << 0 << none << "    code\n    " << "    ";
        // Two dashes are not a marker, so nothing is carried over.
        QTest::newRow("not a list marker") << "-- item" << 0 << none << "-- item\n" << "";
        // Return after an opening fence adds an empty line and a closing fence of the same
        // characters and length, the info string dropped, with the cursor on the empty line.
        QTest::newRow("fence") << "```" << 0 << none << "```\n\n```" << "";
        QTest::newRow("fence with info") << "```python" << 0 << none << "```python\n\n```" << "";
        QTest::newRow("tilde fence") << "~~~~" << 0 << none << "~~~~\n\n~~~~" << "";
        QTest::newRow("long fence") << "````js" << 0 << none << "````js\n\n````" << "";
        // An already closed fence gets a plain new line instead of a second closing fence.
        QTest::newRow("closed fence") << "```\nx\n```\nafter" << 0 << none << "```\n\nx\n```\nafter" << "";
    }

    void returnKey()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QFETCH(QString, cursorLine);
        load(text, line);
        QTest::keyClick(view, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view->toPlainText(), expected);
        // The cursor line is compared whole, so "2. " also checks the space after the marker.
        QCOMPARE(view->textCursor().block().text(), cursorLine);
        QVERIFY(view->textCursor().atBlockEnd());
    }

    // Cursor at 2 inside six spaces: the split leaves "  " above and "    deep" below, and the new
    // line gets the two spaces before the cursor, giving six again.
    void returnInsideLeadingWhitespace()
    {
        load("      deep", 0);
        QTextCursor c = view->textCursor();
        c.setPosition(2);
        view->setTextCursor(c);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(view->toPlainText(), QString("  \n      deep"));
    }

    void formats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // cursor, or selection start
        QTest::addColumn<int>("end"); // -1: no selection
        QTest::addColumn<formatActions::format>("format");
        QTest::addColumn<QString>("expected");
        using F = formatActions;
        // With no selection the word under the cursor is wrapped: position 4 is in "word", giving
        // "a **word** here"; an empty line gets just the markers.
        QTest::newRow("bold word") << "a word here" << 4 << -1 << F::Bold << "a **word** here";
        QTest::newRow("bold empty line") << "" << 0 << -1 << F::Bold << "****";
        QTest::newRow("italic selection") << "one two" << 0 << 7 << F::Italic << "*one two*";
        QTest::newRow("strike") << "gone" << 1 << -1 << F::Strike << "~~gone~~";
        QTest::newRow("verbatim") << "x = 1" << 0 << 5 << F::Verbatim << "`x = 1`";
        QTest::newRow("superscript") << "th" << 1 << -1 << F::Superscript << "^th^";
        QTest::newRow("subscript") << "2" << 0 << -1 << F::Subscript << "~2~";
        // Comment wraps only the word under the cursor, "hide" at position 1, leaving the rest of
        // the line outside.
        QTest::newRow("comment word") << "hide me" << 1 << -1 << F::Comment << "<!-- hide --> me";
        QTest::newRow("comment nothing") << "" << 0 << -1 << F::Comment << "<!--  -->";
        // CommentLine wraps each selected line by itself and unwraps a line already commented.
        QTest::newRow("comment lines on") << "x\ny" << 0 << 3 << F::CommentLine << "<!-- x -->\n<!-- y -->";
        QTest::newRow("comment line off") << "<!-- x -->" << 3 << -1 << F::CommentLine << "x";
        // List markers carry leading spaces: two before "-", one before "1.".
        QTest::newRow("unordered list") << "item" << 2 << -1 << F::UnorderedList << "  - item";
        QTest::newRow("ordered list") << "item" << 2 << -1 << F::OrderedList << " 1. item";
        QTest::newRow("blockquote") << "said" << 2 << -1 << F::Blockquote << "> said";
        QTest::newRow("setext 2") << "Title" << 2 << -1 << F::TitleSetext2 << "Title\n-----";
        // Replacing a setext underline leaves a trailing newline, while turning an ATX title into
        // setext does not.
        QTest::newRow("setext 1 over setext 2") << "Title\n-----" << 2 << -1 << F::TitleSetext1 << "Title\n=====\n";
        QTest::newRow("setext from atx") << "## Title" << 2 << -1 << F::TitleSetext1 << "Title\n=====";
        // The same ATX level toggles the title off; another level replaces the hashes.
        QTest::newRow("atx toggles off") << "# Title" << 2 << -1 << F::TitleATX1 << "Title";
        QTest::newRow("atx level change") << "# Title" << 2 << -1 << F::TitleATX3 << "### Title";
        QTest::newRow("atx new") << "Title" << 2 << -1 << F::TitleATX2 << "## Title";
        // On a setext title, ATX1 drops the underline whether the cursor is in the text (2) or on
        // the underline (8), leaving the line break.
        QTest::newRow("atx on setext text") << "Title\n=====" << 2 << -1 << F::TitleATX1 << "Title\n";
        QTest::newRow("atx on setext underline") << "Title\n=====" << 8 << -1 << F::TitleATX1 << "Title\n";
        // Clearing strips heading hashes, emphasis and the trailing hard-break spaces; a.m. and -5
        // look like list markers but have no space after them, so they stay.
        QTest::newRow("clear line") << "## **Big** _news_  " << 3 << -1 << F::ClearFormat << "Big news";
        QTest::newRow("clear plain") << "I am here" << 3 << -1 << F::ClearFormat << "I am here";
        QTest::newRow("clear keeps a.m.") << "a.m. is early" << 3 << -1 << F::ClearFormat << "a.m. is early";
        QTest::newRow("clear keeps -5") << "-5 degrees" << 3 << -1 << F::ClearFormat << "-5 degrees";
        // The selection 0 to 20 ends inside the last line and clears the markers of all three
        // lines, numbered, bulleted and lettered.
        QTest::newRow("clear list items") << "1. one\n- two\nb) three" << 0 << 20 << F::ClearFormat << "one\ntwo\nthree";
        QTest::newRow("clear quote and comment") << "> <!-- said -->" << 2 << -1 << F::ClearFormat << "said";
        // A rule line under text is emptied, keeping the line break.
        QTest::newRow("clear rule") << "text\n----" << 0 << 9 << F::ClearFormat << "text\n";
    }

    void formats()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(formatActions::format, format);
        QFETCH(QString, expected);
        load(text);
        QTextCursor c(view->document());
        c.setPosition(start);
        if (end >= 0)
            c.setPosition(end, QTextCursor::KeepAnchor);
        view->setTextCursor(c);
        // Reached through the formatActions interface; the test fails if the view does not
        // implement it.
        auto *target = qobject_cast<formatActions *>(view);
        QVERIFY(target);
        target->applyFormat(format);
        QCOMPARE(view->toPlainText(), expected);
    }

    void markupWithoutWordPutsCursorBetween()
    {
        load("");
        view->applyFormat(formatActions::Comment);
        // On an empty line Comment gives "<!--  -->" with the cursor at 5, between the two spaces;
        // Bold gives "****" with it at 2.
        QCOMPARE(view->textCursor().position(), 5);
        view->selectAll();
        // textCursor() returns a copy, but its edit still empties the shared document before the
        // next format.
        view->textCursor().removeSelectedText();
        view->applyFormat(formatActions::Bold);
        QCOMPARE(view->textCursor().position(), 2);
    }

    void formatIsOneUndoStep()
    {
        load("a word");
        QTextCursor c(view->document());
        c.setPosition(3);
        view->setTextCursor(c);
        view->bold();
        QCOMPARE(view->toPlainText(), QString("a **word**"));
        // A single undo removes both pairs of markers, so the format is one edit block.
        view->undo();
        QCOMPARE(view->toPlainText(), QString("a word"));
    }

    // hover is the text pointed at, occurrence which copy of it, kind the expected link type and
    // address what the link leads to.
    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::newRow("inline") << "see [site](http://a.example/) now" << "site" << 0 << int(MDEditView::inlineLink)
                                << "http://a.example/";
        QTest::newRow("second of two on a line")
            << "[one](http://1.example/) and [two](http://2.example/)" << "two" << 0 << int(MDEditView::inlineLink)
            << "http://2.example/";
        QTest::newRow("automatic") << "mail <http://b.example/x>" << "b.example" << 0
                                   << int(MDEditView::automaticLink) << "http://b.example/x";
        // An e-mail autolink reports the bare address; the mailto: scheme appears only in what is
        // opened.
        QTest::newRow("e-mail") << "write <me@c.example>" << "c.example" << 0 << int(MDEditView::automaticLink)
                                << "me@c.example";
        // Image syntax is reported as an image, not as an inline link.
        QTest::newRow("image wins over link") << "![x](file:///nothing.png)" << "nothing" << 0
                                              << int(MDEditView::imageLink) << "file:///nothing.png";
    }

    void links()
    {
        QFETCH(QString, text);
        QFETCH(QString, hover);
        QFETCH(int, occurrence);
        QFETCH(int, kind);
        QFETCH(QString, address);
        load(text);
        const auto thing = view->clickThingAt(pointAt(hover, occurrence));
        QVERIFY(thing.has_value());
        QCOMPARE(int(thing->regex), kind);
        QCOMPARE(thing->address(), address);
        // The bottom-right corner of the viewport is past the text, where nothing is found.
        QVERIFY(!view->clickThingAt(QPoint(590, 390)).has_value());
    }

    void linkTooltipAndCtrlClick_data()
    {
        QTest::addColumn<QString>("link");     // the Markdown link, its text "site"
        QTest::addColumn<QString>("tooltip");  // the tooltip's text
        QTest::addColumn<bool>("asks");        // a question before opening
        QTest::addColumn<QString>("opened");   // what opens when the writer agrees
        // Web and mail links and files inside the project folder open at once; a relative path
        // leaving the folder, an absolute file outside it or another scheme asks first.
        QTest::newRow("web") << "[site](http://a.example/)" << "http://a.example/ (CTRL+Click to open)" << false
                             << "http://a.example/";
        QTest::newRow("https") << "[site](https://a.example/x?y=1)"
                               << "https://a.example/x?y=1 (CTRL+Click to open)" << false
                               << "https://a.example/x?y=1";
        QTest::newRow("mail") << "<me@c.example> site" << "me@c.example (CTRL+Click to open)" << false
                              << "mailto:me@c.example";
        QTest::newRow("file of the project") << "[site](images/map.png)"
                                             << "images/map.png (CTRL+Click to open)" << false << "PROJECT/images/map.png";
        QTest::newRow("file outside the project") << "[site](../../etc/hostname)"
                                                  << "../../etc/hostname (CTRL+Click to open)" << true
                                                  << "file:///etc/hostname";
        QTest::newRow("absolute file outside") << "[site](file:///etc/passwd)"
                                               << "file:///etc/passwd (CTRL+Click to open)" << true
                                               << "file:///etc/passwd";
        QTest::newRow("other scheme") << "[site](ftp://b.example/run)" << "ftp://b.example/run (CTRL+Click to open)"
                                      << true << "ftp://b.example/run";
        // Markup in an address shows as text in the tooltip, and is percent-encoded in the URL
        // that opens.
        QTest::newRow("markup in the address is shown as text")
            << "[site](http://a.example/<b>bold</b>)" << "http://a.example/<b>bold</b> (CTRL+Click to open)" << false
            << "http://a.example/%3Cb%3Ebold%3C/b%3E";
    }

    void linkTooltipAndCtrlClick()
    {
        QFETCH(QString, link);
        QFETCH(QString, tooltip);
        QFETCH(bool, asks);
        QFETCH(QString, opened);
        // The project the links are read against.
        QTemporaryDir folder;
        QDir(folder.path()).mkpath("images");
        projectDocument project;
        // The project's path sets the folder relative links are read against; images was made so
        // images/map.png lies inside it.
        project.adopt(folder.filePath("Book.tvr"));
        opened.replace("PROJECT", QUrl::fromLocalFile(folder.path()).toString());

        urlCatcher catcher;
        const QStringList schemes{"http", "https", "mailto", "file", "ftp"};
        // QDesktopServices sends openUrl for these schemes to the catcher's open slot, so no
        // outside program starts.
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        QList<dialogs::messageRequest> questions;
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        // Records every question and answers with answer, Cancel at first, so the first Ctrl+click
        // on a questioned link opens nothing.
        dialogs::setMessageHandler([&](const dialogs::messageRequest &r) {
            questions << r;
            return answer;
        });

        load("see " + link + " now");
        // In the mail row the link text is the address itself, so the pointer goes to its domain.
        const QPoint p = pointAt(link.startsWith('<') ? "c.example" : "site");
        // From elsewhere: the mouse may rest where the last row left it.
        QTest::mouseMove(view->viewport(), QPoint(590, 390));
        QTest::mouseMove(view->viewport(), p);
        // The tooltip is HTML; converting it to plain text compares what the writer sees, and QTRY
        // waits for it to appear.
        QTRY_COMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), tooltip);
        // A click without Ctrl opens nothing.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QVERIFY(catcher.opened.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
        QCOMPARE(questions.size(), asks ? 1 : 0);
        QCOMPARE(catcher.opened, asks ? QStringList() : QStringList{opened});
        if (asks) {
            // Opened only once the writer agrees.
            answer = QMessageBox::Open;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
            QCOMPARE(catcher.opened, QStringList{opened});
        }
        // The handlers are removed so links in later tests do not reach a catcher that no longer
        // exists.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        dialogs::setMessageHandler(nullptr);
        project.close();
    }

    // requests is how many network requests the row should cost; an empty error matches any text.
    void imageTooltips_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("image");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error"); // part of the error text
        QTest::addColumn<bool>("remote");   // remote images allowed in the settings
        // The remote address costs one request and yields no image.
        QTest::newRow("unreachable") << "http://127.0.0.1:1/a.png" << false << 1 << "" << true;
        // With remote images off, the address is refused before any request.
        QTest::newRow("remote not allowed (the default)")
            << "http://127.0.0.1:1/a.png" << false << 0 << "not shown unless allowed" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/a.png" << false << 0 << "Only http, https and file" << true;
        QTest::newRow("no scheme") << "pictures/a.png" << false << 0 << "Only http, https and file" << true;
        // A device file that never ends is turned away with "No image file".
        QTest::newRow("endless device") << "file:///dev/zero" << false << 0 << "No image file" << false;
        QTest::newRow("not an image") << "file://" NARRIX_SOURCE_DIR "/README.md" << false << 0 << "could not be read"
                                      << false;
        QTest::newRow("image file") << "file://" NARRIX_SOURCE_DIR "/icons/Tavrin/icon-64px.png" << true << 0 << ""
                                    << false;
    }

    void imageTooltips()
    {
        QFETCH(QString, address);
        QFETCH(bool, image);
        QFETCH(int, requests);
        QFETCH(QString, error);
        QFETCH(bool, remote);
        ImageTooltip *tooltips = ImageTooltip::instance();
        ImageTooltip::setRemoteAllowed(remote);
        tooltips->clearCache();
        const int before = tooltips->requestCount();
        QSignalSpy ready(tooltips, &ImageTooltip::resultReady);
        tooltips->fromUrl(address, QPoint(5, 5), view);
        // Up to ten seconds for a network answer.
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 10000);
        QCOMPARE(tooltips->isImage(address), image);
        const QString shown = tooltips->tooltipFor(address);
        QVERIFY(!shown.isEmpty());
        // An image is shown inline as a base64 PNG data URL.
        if (image)
            QVERIFY(shown.startsWith("<p><img src='data:image/png;base64,"));
        QVERIFY2(shown.contains(error), qPrintable(shown));
        // Hovering again shows the kept result without asking again.
        tooltips->fromUrl(address, QPoint(5, 5), view);
        // The second call answers from the cache: resultReady fires again, 2 in all, yet the
        // request count does not move.
        QCOMPARE(ready.size(), 2);
        QCOMPARE(tooltips->requestCount() - before, requests);
    }

    // The asking editor is deleted before its answer arrives; the result must still arrive and the
    // process must survive it.
    void imageTooltipOutlivesItsEditor()
    {
        ImageTooltip *tooltips = ImageTooltip::instance();
        tooltips->clearCache();
        QSignalSpy ready(tooltips, &ImageTooltip::resultReady);
        auto *asking = new MDEditView;
        ImageTooltip::setRemoteAllowed(true);
        tooltips->fromUrl("http://127.0.0.1:1/gone.png", QPoint(1, 1), asking);
        delete asking;
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 10000);
    }

    // With alwaysCenter on, five Returns at the end of 200 lines must leave the cursor's line
    // within one line height of the viewport's middle.
    void typewriterKeepsCursorCentred()
    {
        textEditorSettings editor = projectSettings::instance()->textEditor();
        editor.alwaysCenter = true;
        projectSettings::instance()->setTextEditor(editor);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QString("line %1\n").arg(i);
        load(text);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(view, Qt::Key_Return);
        const int middle = view->viewport()->height() / 2;
        QVERIFY(qAbs(view->cursorRect().center().y() - middle) <= view->cursorRect().height());
        // Also at the very end: the last line reaches the middle.
        QCOMPARE(view->textCursor().position(), view->document()->characterCount() - 1);
        // characterCount includes the final paragraph separator, so the check above keeps the
        // cursor at the very end; a nonzero scroll range means the document is taller than the
        // viewport, so centring depends on scrolling.
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
    }

    // Focus mode fades every paragraph but the cursor's; moving the cursor
    // or typing keeps exactly that paragraph clear.
    void focusModeFollowsTheCursor_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("paragraph") << "paragraph";
        QTest::newRow("sentence") << "sentence";
    }

    void focusModeFollowsTheCursor()
    {
        QFETCH(QString, unit);
        textEditorSettings editor = projectSettings::instance()->textEditor();
        editor.focusMode = unit;
        projectSettings::instance()->setTextEditor(editor);
        load("First one.\n\nSecond one.", 0);
        QTextCursor c = view->textCursor();
        c.setPosition(2);
        view->setTextCursor(c);
        // A block counts as faded when a format range from its start has a foreground alpha below
        // 255; block 1 is the empty line between the paragraphs.
        auto faded = [this](int block) {
            const QVector<QTextLayout::FormatRange> formats = view->document()->findBlockByNumber(block).layout()->formats();
            for (const QTextLayout::FormatRange &r : formats) {
                if (r.start == 0 && r.format.foreground().color().alpha() < 255)
                    return true;
            }
            return false;
        };
        // Rehighlighted once so the first checks read formats for the cursor in the first
        // paragraph.
        view->syntaxHighlighter()->rehighlightDocument();
        QVERIFY(!faded(0));
        QVERIFY(faded(2));
        c.setPosition(view->toPlainText().size() - 1); // before the full stop, inside the sentence
        // Moving the cursor alone refades the blocks, with no further rehighlight call.
        view->setTextCursor(c);
        QVERIFY(faded(0));
        QVERIFY(!faded(2));
        QTest::keyClicks(view, "x");
        QVERIFY(!faded(2));
        QVERIFY(faded(0));
    }

    // The same reference twice in one field: clicking either copy returns the full token, and
    // plain text returns an empty string.
    void repeatedReferenceOpensWhereClicked()
    {
        auto *field = new MDEditCompleter(nullptr, QModelIndex(), QString(), false);
        field->resize(600, 200);
        field->show();
        model->setData(model->index(0, Outline::summaryFull), "{C:1:Anna} met {C:2:Bo}, then {C:1:Anna} left.");
        field->setColumn(Outline::summaryFull);
        field->setCurrentModelIndex(model->index(0, Outline::summaryFull));
        auto at = [field](const QString &needle, int from) {
            QTextCursor c(field->document());
            // Three characters into the match puts the point inside the braces; searching from 5
            // skips the copy at 0 and finds the second {C:1.
            c.setPosition(field->toPlainText().indexOf(needle, from) + 3);
            return field->cursorRect(c).center();
        };
        QCOMPARE(field->referenceAt(at("{C:1", 0)), QString("{C:1:Anna}"));
        QCOMPARE(field->referenceAt(at("{C:2", 0)), QString("{C:2:Bo}"));
        QCOMPARE(field->referenceAt(at("{C:1", 5)), QString("{C:1:Anna}"));
        QCOMPARE(field->referenceAt(at("left", 0)), QString());
        delete field;
    }

    // Each category name is listed as a header before its matching entries; Return picks the first
    // entry, never a header, as {letter:id:name}.
    void completerFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("chosen"); // Return at once
        // "ann" matches Anna and Joanna regardless of case.
        QTest::newRow("ann") << "ann" << QStringList{"Characters", "Anna", "Joanna"} << "{C:12:Anna}";
        QTest::newRow("chapter") << "Chapter" << QStringList{"Texts", "Chapter 1"} << "{T:7:Chapter 1}";
        QTest::newRow("everything") << "" << QStringList{"Characters", "Anna", "Joanna", "Bo", "Texts", "Chapter 1",
                                                          "Plots", "The quest", "World", "Harbour"}
                                    << "{C:12:Anna}";
        // With no match the list is empty and Return closes the popup without activating anything.
        QTest::newRow("nothing") << "zzz" << QStringList{} << "";
    }

    void completerFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        QFETCH(QString, chosen);
        completer popup;
        popup.setDataSource([] {
            return QList<referenceCatalogue::category>{
                {"Characters", "C", {{"Anna", "12", "Main"}, {"Joanna", "3", "Minor"}, {"Bo", "4", "Secondary"}}},
                {"Texts", "T", {{"Chapter 1", "7", "Chapter 1"}}},
                {"Plots", "P", {{"The quest", "0", "Main"}}},
                {"World", "W", {{"Harbour", "2", ""}}},
            };
        });
        QSignalSpy activated(&popup, &completer::activated);
        popup.popup(filter);
        QStringList shown;
        for (int i = 0; i < popup.entryList()->count(); ++i)
            shown << popup.entryList()->item(i)->text();
        QCOMPARE(shown, rows);
        QTest::keyClick(popup.filterLine(), Qt::Key_Return);
        QVERIFY(!popup.isVisible());
        QCOMPARE(activated.size(), chosen.isEmpty() ? 0 : 1);
        if (!chosen.isEmpty())
            QCOMPARE(activated.first().first().toString(), chosen);
    }

    void completerKeysMoveInTheList()
    {
        completer popup;
        popup.setDataSource([] {
            return QList<referenceCatalogue::category>{{"Characters", "C", {{"Anna", "1", "Main"}, {"Bo", "2", "Main"}}}};
        });
        QSignalSpy activated(&popup, &completer::activated);
        popup.popup();
        // Anna starts selected, so one Down moves to Bo.
        QTest::keyClick(popup.filterLine(), Qt::Key_Down);
        QTest::keyClick(popup.filterLine(), Qt::Key_Return);
        QCOMPARE(activated.first().first().toString(), QString("{C:2:Bo}"));
    }

    // Ctrl+Space takes the word before the cursor as the filter, and the chosen entry replaces
    // that word: "Then Ann" becomes "Then {C:12:Anna}".
    void ctrlSpaceReplacesTheWordByAReference()
    {
        auto *field = new MDEditCompleter(nullptr, QModelIndex(), QString(), false);
        field->show();
        model->setData(model->index(0, Outline::notes), "Then Ann");
        field->setColumn(Outline::notes);
        field->setCurrentModelIndex(model->index(0, Outline::notes));
        QTextCursor c(field->document());
        c.movePosition(QTextCursor::End);
        field->setTextCursor(c);
        // A field bound to a column and an index has a popup, whose source the test replaces.
        completer *popup = field->popupWidget();
        QVERIFY(popup);
        popup->setDataSource([] {
            return QList<referenceCatalogue::category>{{"Characters", "C", {{"Anna", "12", "Main"}}}};
        });
        QTest::keyClick(field, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->filterLine()->text(), QString("Ann"));
        QTest::keyClick(popup->filterLine(), Qt::Key_Return);
        QCOMPARE(field->toPlainText(), QString("Then {C:12:Anna}"));
        delete field;
    }

    // Without a column or index no popup exists, and Ctrl+Space does not create one.
    void unboundFieldHasNoPopup()
    {
        MDEditCompleter field;
        QVERIFY(!field.popupWidget());
        QTest::keyClick(&field, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!field.findChild<completer *>());
    }
};

QTEST_MAIN(tst_MDEditView)
#include "tst_MDEditView.moc"
