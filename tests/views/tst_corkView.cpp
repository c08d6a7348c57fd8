// The cork board: card sizes at each factor, the field an in-place editor
// opens on and writes, editors that keep to their card and field while the
// model changes, cards rendered and sampled (ribbon, stamp, faded title,
// folder tab, card stack), the background colour and picture, and, in the
// main window, settings of a damaged project brought into range and a double
// click on empty space going up one level.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "ui/window/mainwindow.h"
#include "outlineViewFixture.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/views/corkDelegate.h"
#include "ui/views/corkView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Paints one card off-screen at exactly the delegate's own size hint, so a layout computed for a
// rectangle of that size at the origin gives points that index straight into the returned image.
QImage renderCard(const corkDelegate &delegate, const QModelIndex &index, QStyle::State extra = {})
{
    // The hint is taken with a default option, so it depends only on the index and the current
    // project settings; renderedCards builds its rectangle the same way, which keeps its layouts
    // and these images aligned.
    const QSize size = delegate.sizeHint(QStyleOptionViewItem(), index);
    QImage image(size, QImage::Format_ARGB32);
    // The transparent fill matters: the folder-tab and card-stack checks read alpha 0 as nothing
    // painted there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    // Enabled and Active are always set; any state a caller passes in `extra` is OR-ed on top of
    // them.
    option.state = QStyle::State_Enabled | QStyle::State_Active | extra;
    delegate.paint(&painter, option, index);
    return image;
}

int lineHeight()
{
    // The same font that renderCard puts in the option, so layouts computed with this spacing
    // match what the delegate paints.
    return QFontMetrics(QApplication::font()).lineSpacing();
}

// Pixels of `image` inside `rect` that are clearly red (the status stamp).
int reddish(const QImage &image, const QRect &rect)
{
    // Counts a pixel only when it is nearly opaque and its red exceeds both green and blue by more
    // than 25. For example, (230, 190, 190) counts because 230 > 215, but (220, 200, 200) does not
    // because 220 is not above 225.
    int n = 0;
    // QRect's right() and bottom() are inclusive, so both loops use <= to visit every pixel of the
    // rectangle.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > c.green() + 25 && c.red() > c.blue() + 25)
                ++n;
        }
    }
    return n;
}

// The darkest grey level inside `rect` (the title's ink).
int darkest(const QImage &image, const QRect &rect)
{
    // Starts at white (255), so an empty rectangle reports 255. qGray weights the three channels,
    // so dark title ink gives a low level and faded ink a higher one.
    int level = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            level = std::min(level, qGray(image.pixel(x, y)));
    }
    return level;
}

// What a writer's double click sends: press, release, double click, release.
void doubleClick(QWidget *widget, const QPoint &pos)
{
    // The full sequence matches what a real double click delivers, so any handler reacting to the
    // press or release runs as well as the one for the double click, and in the same order.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// A point of the view's empty space (no card under it).
QPoint emptySpot(const QAbstractItemView *view)
{
    const QRect area = view->viewport()->rect();
    // Samples every 7 pixels, starting two pixels in from the bottom-right corner of the viewport
    // and moving left, then up.
    for (int y = area.bottom() - 2; y > 0; y -= 7) {
        for (int x = area.right() - 2; x > 0; x -= 7) {
            if (!view->indexAt(QPoint(x, y)).isValid())
                return QPoint(x, y);
        }
    }
    // (-1, -1) means every sampled point lay on a card; inTheWindow checks x >= 0 before it relies
    // on the point.
    return QPoint(-1, -1);
}

// The model changes made while a card's editor is open; editingFollowsItsCard runs each one and
// checks that the typed text still reaches Scene 2.
enum class change { removedAbove, movedAbove, titleRenamed, insertedAbove };

} // namespace

// Both enums need metatype declarations so QTest columns can hold them and QFETCH can read them
// back.
Q_DECLARE_METATYPE(change)
Q_DECLARE_METATYPE(corkDelegate::field)

class tst_corkView : public QObject
{
    Q_OBJECT

    QTemporaryDir store;

    // A shown cork board on Chapter 1 (Scene 1, 2, 3) of the fixture.
    struct board {
        // `p` is declared before `view`, so the project and its model are built first and
        // destroyed after the view that shows them.
        outlineProject p;
        corkView view;
        board()
        {
            view.resize(1000, 700);
            view.setModel(p.m.mdlOutline);
            view.setRootIndex(p.ch1->index());
            view.show();
            // Activating the window and waiting for it to be exposed gives editors real focus and
            // geometry; doItemsLayout then lays the cards out at once, so visualRect is valid
            // without waiting.
            QApplication::setActiveWindow(&view);
            QTest::qWaitForWindowExposed(&view);
            view.doItemsLayout();
        }
        QRect cell(const outlineItem *item) const { return view.visualRect(item->index()); }
        corkDelegate::cardLayout layout(const outlineItem *item) const
        {
            // Uses the card's current cell and the line spacing of the view's own font, so these
            // field rectangles are the ones the tests expect editors to cover.
            return view.delegate()->layout(cell(item), QFontMetrics(view.font()).lineSpacing(), item);
        }
        QWidget *editor() const
        {
            // Only direct children of the viewport are searched, and only line or plain-text
            // editors count; returns null when no editor is open.
            for (QWidget *w : view.viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
                    return w;
            }
            return nullptr;
        }
        // Double-clicks the card of `item` at `pos` and replaces the editor's text by `text`.
        QWidget *typeInto(const outlineItem *item, const QPoint &pos, const QString &text)
        {
            doubleClick(view.viewport(), pos);
            QWidget *e = editor();
            if (!e)
                return nullptr;
            // Focus and select-all make keyClicks replace the field's existing text instead of
            // adding to it.
            e->setFocus();
            if (auto *line = qobject_cast<QLineEdit *>(e))
                line->selectAll();
            else
                static_cast<QPlainTextEdit *>(e)->selectAll();
            QTest::keyClicks(e, text);
            Q_UNUSED(item);
            return e;
        }
        // Emitting commitData directly makes the view write the editor's text to the model while
        // the editor stays open.
        void commit(QWidget *editor) { emit view.itemDelegate()->commitData(editor); }
    };

private slots:
    void initTestCase()
    {
        // Test mode and the QSettings path keep user settings inside the temporary store, and the
        // handler answers every dialog with Ok so no modal box blocks a test.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    // Settings are reset before each test, so a style, factor or colour set by one test does not
    // carry into the next.
    void init() { projectSettings::instance()->reset(); }

    void sizeHint_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("iconSize");
        // New-style cards are 300x210 at 100 % and old-style cards 300x200. Icons are 24 and 16 at
        // 100 %, but 18 rather than 12 for new style at 50 %. Factors 0 and 10000 are expected to
        // give the 50 % and 200 % sizes, so the factor is held to 50..200.
        QTest::newRow("new, 50 %") << "new" << 50 << QSize(150, 105) << 18;
        QTest::newRow("new, 100 %") << "new" << 100 << QSize(300, 210) << 24;
        QTest::newRow("new, 200 %") << "new" << 200 << QSize(600, 420) << 48;
        QTest::newRow("old, 50 %") << "old" << 50 << QSize(150, 100) << 12;
        QTest::newRow("old, 100 %") << "old" << 100 << QSize(300, 200) << 16;
        QTest::newRow("old, 200 %") << "old" << 200 << QSize(600, 400) << 32;
        QTest::newRow("below the range") << "new" << 0 << QSize(150, 105) << 18;
        QTest::newRow("above the range") << "new" << 10000 << QSize(600, 420) << 48;
    }
    void sizeHint()
    {
        QFETCH(QString, style);
        QFETCH(int, factor);
        QFETCH(QSize, size);
        QFETCH(int, iconSize);
        projectSettings::instance()->setCorkStyle(style);
        board b;
        b.view.setCorkSizeFactor(factor);
        // The delegate's hint changes as soon as the factor is set; the cells already laid out may
        // follow later, which is why the next check retries.
        QCOMPARE(b.view.delegate()->sizeHint(QStyleOptionViewItem(), b.p.s1->index()), size);
        // The view lays the cards out again at the new size.
        QTRY_COMPARE(b.cell(b.p.s2).size(), size);
        QCOMPARE(b.layout(b.p.s2).icon.size(), QSize(iconSize, iconSize));
    }

    // A board follows the project settings as they change: the card size
    // and style lay the cards out again, the background is renewed.
    void boardFollowsTheSettings()
    {
        board b;
        // With the defaults (factor 100, new style) a card is 300x210. Factor 150 gives 450x315,
        // and switching to old style keeps the width at 450 but gives a height of 300.
        QCOMPARE(b.cell(b.p.s2).size(), QSize(300, 210));
        projectSettings *settings = projectSettings::instance();
        settings->setCorkSizeFactor(150);
        QTRY_COMPARE(b.cell(b.p.s2).size(), QSize(450, 315));
        settings->setCorkStyle("old");
        QTRY_COMPARE(b.cell(b.p.s2).size(), QSize(450, 300));
        settings->setCorkBackgroundColor("#123456");
        QVERIFY(b.view.styleSheet().contains("#123456"));
        // A new set (another project) is followed as a whole.
        settings->reset();
        QTRY_COMPARE(b.cell(b.p.s2).size(), QSize(300, 210));
        QVERIFY(!b.view.styleSheet().contains("#123456"));
    }

    void editorByMousePosition_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<corkDelegate::field>("where");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("multiline");
        for (const char *style : {"new", "old"}) {
            // For both styles each field is paired with the model column its editor must write;
            // only the full summary is expected to get a multiline editor.
            QTest::addRow("%s, summary line", style) << style << corkDelegate::field::summarySentence
                                                     << int(Outline::summarySentence) << false;
            QTest::addRow("%s, title", style) << style << corkDelegate::field::title << int(Outline::title) << false;
            QTest::addRow("%s, summary text", style) << style << corkDelegate::field::summaryFull
                                                     << int(Outline::summaryFull) << true;
        }
    }
    void editorByMousePosition()
    {
        QFETCH(QString, style);
        QFETCH(corkDelegate::field, where);
        QFETCH(int, column);
        QFETCH(bool, multiline);
        projectSettings::instance()->setCorkStyle(style);
        board b;
        b.p.s2->setData(Outline::summarySentence, "A line");
        b.p.s2->setData(Outline::summaryFull, "All of it");
        const corkDelegate::cardLayout l = b.layout(b.p.s2);
        // The double click lands at the centre of the chosen field, so which editor opens depends
        // only on the mouse position within the card.
        const QRect target = where == corkDelegate::field::summarySentence ? l.summaryLine
                             : where == corkDelegate::field::title      ? l.title
                                                                        : l.summaryText;
        QWidget *editor = b.typeInto(b.p.s2, target.center(), "typed");
        QVERIFY(editor);
        QCOMPARE(qobject_cast<QPlainTextEdit *>(editor) != nullptr, multiline);
        // Placed exactly over the field, in the card's colour.
        QCOMPARE(editor->geometry(), target);
        QVERIFY(editor->styleSheet().contains("background: #ffffff; color: black;"));
        b.commit(editor);
        QCOMPARE(b.p.s2->data(column).toString(), QString("typed"));
        // Nothing else of the card changed.
        for (int other : {int(Outline::title), int(Outline::summarySentence), int(Outline::summaryFull)}) {
            if (other != column)
                QVERIFY(b.p.s2->data(other).toString() != "typed");
        }
        QCOMPARE(b.p.s1->data(column).toString() == "typed", false);
    }

    void keyboardAndRenameEditTheTitle()
    {
        board b;
        // The mouse was last over the summary line of another card.
        QTest::mouseClick(b.view.viewport(), Qt::LeftButton, Qt::NoModifier, b.layout(b.p.s1).summaryLine.center());
        b.p.select(&b.view, {"Scene 3"});
        b.view.triggerDocumentAction(documentActions::Rename);
        QWidget *editor = b.editor();
        QVERIFY(editor);
        QCOMPARE(editor->geometry(), b.layout(b.p.s3).title);
    }

    void editingFollowsItsCard_data()
    {
        QTest::addColumn<change>("what");
        QTest::addColumn<QString>("title");
        QTest::newRow("row removed above") << change::removedAbove << "Scene 2";
        QTest::newRow("row moved above") << change::movedAbove << "Scene 2";
        QTest::newRow("row inserted above") << change::insertedAbove << "Scene 2";
        QTest::newRow("title renamed while typing") << change::titleRenamed << "Renamed";
    }
    void editingFollowsItsCard()
    {
        QFETCH(change, what);
        QFETCH(QString, title);
        board b;
        outlineModel &o = *b.p.m.mdlOutline;
        // The editor opens on Scene 2 before the model changes, so the switch below moves or
        // renames the row it belongs to.
        QWidget *editor = b.typeInto(b.p.s2, b.layout(b.p.s2).summaryLine.center(), "typed");
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        switch (what) {
        case change::removedAbove:
            // Removing row 0 (Scene 1) shifts Scene 2 up by one; moving row 2 to row 0 and
            // inserting at row 0 each shift it down by one. The setData call renames Scene 2
            // itself, so that row expects "Renamed".
            QVERIFY(o.removeRows(0, 1, b.p.ch1->index()));
            break;
        case change::movedAbove:
            QVERIFY(o.moveRows(b.p.ch1->index(), 2, 1, b.p.ch1->index(), 0));
            break;
        case change::insertedAbove:
            QVERIFY(o.insertItem(new outlineItem(nullptr, "New", "md"), 0, b.p.ch1->index()));
            break;
        case change::titleRenamed:
            QVERIFY(o.setData(b.p.s2->index(), "Renamed"));
            break;
        }
        // The same editor widget must still be open after the change.
        QVERIFY(b.editor() == editor);
        b.commit(editor);
        QCOMPARE(b.p.s2->data(Outline::summarySentence).toString(), QString("typed"));
        QCOMPARE(b.p.s2->title(), title);
        // Every sibling, including an inserted "New", keeps an empty summary line, so the text was
        // not written to whichever row now sits at Scene 2's old position.
        for (const abstractItem *other : b.p.ch1->children()) {
            if (other != b.p.s2)
                QVERIFY(other->data(Outline::summarySentence).toString().isEmpty());
        }
    }

    void renderedCards()
    {
        outlineProject p;
        corkDelegate delegate;
        p.s1->setData(Outline::label, "1");  // "Main", #ff0000
        p.s3->setData(Outline::status, "2"); // "First draft"
        p.ch1->setData(Outline::compile, "0");
        // A rectangle at the origin with the hint's size matches renderCard's image, so the layout
        // points below can be read straight from the images.
        const QRect rect(QPoint(0, 0), delegate.sizeHint(QStyleOptionViewItem(), p.s1->index()));

        // The label's ribbon in the corner; none without a label.
        const QImage labelled = renderCard(delegate, p.s1->index());
        const corkDelegate::cardLayout withLabel = delegate.layout(rect, lineHeight(), p.s1);
        QCOMPARE(labelled.pixelColor(withLabel.ribbon.center()), QColor("#ff0000"));
        const QImage plain = renderCard(delegate, p.s2->index());
        QCOMPARE(plain.pixelColor(withLabel.ribbon.center()), QColor(Qt::white));
        // ...and the title then takes the whole width.
        QCOMPARE(delegate.layout(rect, lineHeight(), p.s2).title.right(), withLabel.main.right());

        // The status as a pale red stamp across the card.
        const QImage stamped = renderCard(delegate, p.s3->index());
        QVERIFY(reddish(stamped, withLabel.card) > 100);
        QCOMPARE(reddish(plain, withLabel.card), 0);

        // "Text" on "Compile": the title of a text whose folder is left out is faded.
        projectSettings::instance()->setColouring(projectSettings::view::cork, projectSettings::viewPart::text, "Compile");
        const QRect title = delegate.layout(rect, lineHeight(), p.s2).title;
        QVERIFY(darkest(renderCard(delegate, p.s2->index()), title) > 90);
        QVERIFY(darkest(renderCard(delegate, p.loose->index()), title) < 40);

        // A folder has its tab on the top band; a text has nothing there.
        const QPoint tab = withLabel.topBand.topLeft() + QPoint(4, withLabel.topBand.height() / 2);
        QCOMPARE(renderCard(delegate, p.ch2->index()).pixelColor(tab), QColor(Qt::white));
        QCOMPARE(plain.pixelColor(tab).alpha(), 0);

        // Old style: only a folder with children has the stack of cards behind it.
        projectSettings::instance()->setCorkStyle("old");
        // The hint is taken again because old style changes the card height (200 instead of 210 at
        // 100 %).
        const QRect oldRect(QPoint(0, 0), delegate.sizeHint(QStyleOptionViewItem(), p.s1->index()));
        const corkDelegate::cardLayout old = delegate.layout(oldRect, lineHeight(), p.ch2);
        // The sample point lies 3 pixels below the card's item rectangle, where only a stack
        // behind the card would paint.
        const QPoint below(old.item.center().x(), old.item.bottom() + 3);
        QVERIFY(renderCard(delegate, p.ch2->index()).pixelColor(below).alpha() > 0);
        QCOMPARE(renderCard(delegate, p.notes->index()).pixelColor(below).alpha(), 0);
        QCOMPARE(renderCard(delegate, p.s2->index()).pixelColor(below).alpha(), 0);
        // In old style the stamp is sampled inside the main area rather than the whole card.
        QVERIFY(reddish(renderCard(delegate, p.s3->index()), old.main) > 100);
    }

    void background_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QColor>("shown");
        // Each row writes an optional file, sets a colour and names the pixel expected at the
        // centre of the view. A decodable picture shows its green; an undecodable or missing
        // picture leaves the set colour; a colour that does not parse gives a fixed fallback.
        QTest::newRow("picture") << "desk.png" << QByteArray("png") << "#112233" << QColor("#00ff00");
        // Unquoted, the name would end the url() and the rule early.
        QTest::newRow("picture with quotes and brackets in its name")
            << "a \"quoted\" name); x.png" << QByteArray("png") << "#112233" << QColor("#00ff00");
        QTest::newRow("undecodable picture") << "broken.png" << QByteArray("not an image") << "#112233"
                                             << QColor("#112233");
        QTest::newRow("no such picture") << QString() << QByteArray() << "#112233" << QColor("#112233");
        QTest::newRow("colour that does not parse") << QString() << QByteArray() << "red; } * { color: red"
                                                    << QColor("#926239");
    }
    void background()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, color);
        QFETCH(QColor, shown);
        QDir folder(writablePath("resources/backgrounds"));
        QVERIFY(folder.mkpath("."));
        // With no file given, the image name "missing" is used, and no file of that name is
        // written.
        QString name = "missing";
        if (!file.isEmpty()) {
            name = file;
            const QString path = folder.filePath(file);
            // A real PNG is saved for decodable rows; any other content is written raw, so that
            // file has a picture's name but cannot be decoded.
            if (content == "png") {
                QImage green(64, 64, QImage::Format_RGB32);
                green.fill(QColor("#00ff00"));
                QVERIFY(green.save(path, "PNG"));
            } else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content);
            }
        }
        projectSettings::instance()->setCorkBackgroundColor(color);
        projectSettings::instance()->setCorkBackgroundImage(name);
        outlineProject p;
        corkView view;
        view.resize(400, 300);
        view.setModel(p.m.mdlOutline);
        // At 400x300 the sampled point (200, 150) is the centre of the view.
        view.setRootIndex(p.notes->index()); // no cards: only the background shows
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shot = view.grab().toImage();
        QCOMPARE(shot.pixelColor(200, 150), shown);
        folder.removeRecursively();
    }

    void damagedProjectSettings_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("corner");
        // A factor of 0 is expected to become 50 and 10000 to become 200, while 120 stays. A Cork
        // entry without Corner gains "Label", and an existing Corner is kept.
        QTest::newRow("factor 0") << QByteArray(R"({"corkSizeFactor": 0})") << 50 << "Label";
        QTest::newRow("factor 10000") << QByteArray(R"({"corkSizeFactor": 10000})") << 200 << "Label";
        QTest::newRow("factor 120 kept") << QByteArray(R"({"corkSizeFactor": 120})") << 120 << "Label";
        QTest::newRow("Cork without Corner")
            << QByteArray(R"({"viewSettings": {"Tree": {}, "Cork": {"Icon": "POV"}, "Outline": {}}})") << 100
            << "Label";
        QTest::newRow("Corner kept")
            << QByteArray(R"({"viewSettings": {"Tree": {}, "Cork": {"Corner": "POV"}, "Outline": {}}})") << 100
            << "POV";
    }
    void damagedProjectSettings()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, factor);
        QFETCH(QString, corner);
        QVERIFY(projectSettings::instance()->load(stored));
        // The repair works in place on the settings loaded into the singleton.
        corkDelegate::repairProjectSettings();
        QCOMPARE(projectSettings::instance()->corkSizeFactor(), factor);
        QCOMPARE(projectSettings::instance()->colouring(projectSettings::view::cork, projectSettings::viewPart::corner),
                 corner);
        // Whatever the stored set held, the Cork border colouring must be non-empty after the
        // repair.
        QVERIFY(!projectSettings::instance()
                     ->colouring(projectSettings::view::cork, projectSettings::viewPart::border)
                     .isEmpty());
    }

    // In the main window: a project saved with a card size out of range and
    // no corner setting opens with both repaired; a double click on empty
    // space of the cork board shows the folder above, then the whole outline.
    void inTheWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cork.tvr");
        {
            // The project is built and saved inside this block. Current models are cleared before
            // the block ends, so the window sees the project only through the file it loads.
            QObject owner;
            projectModels models;
            models.createEmpty(&owner);
            projectGenerator::size size;
            size.chapters = 2;
            size.textsPerChapter = 3;
            size.wordsPerText = 10;
            projectGenerator::generate(&models, size);
            setCurrentModels(&models);
            // "Inner" becomes the last child of the first chapter; it is found again later through
            // childCount() - 1.
            fixtures::folder(*models.mdlOutline, "Inner", models.mdlOutline->rootItem->child(0));
            // The stored form with no corner colouring, as a damaged project
            // would hold it.
            projectSettings::instance()->setCorkSizeFactor(10000);
            projectSettings::instance()->setFolderView("cork");
            // Nested QJsonObjects are values, so after Corner is removed each level is inserted
            // back into its parent.
            QJsonObject stored = QJsonDocument::fromJson(projectSettings::instance()->save().toUtf8()).object();
            QJsonObject view = stored.value("viewSettings").toObject();
            QJsonObject cork = view.value("Cork").toObject();
            cork.remove("Corner");
            view.insert("Cork", cork);
            stored.insert("viewSettings", view);
            // Loading the edited JSON makes the singleton hold the damaged form that saveProject
            // then writes.
            QVERIFY(projectSettings::instance()->load(QJsonDocument(stored).toJson()));
            QVERIFY(saveProject(path, std::nullopt, &models));
            setCurrentModels(nullptr);
        }
        // The reset before the window opens means every value checked after loading comes from the
        // saved file.
        projectSettings::instance()->reset();
        MainWindow mw;
        mw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        QVERIFY(mw.session()->loadProject(path));
        mainEditor *area = mw.editorTab()->mainEditor();
        // Put right as it opens, the project has no change of its own yet.
        QVERIFY(!mw.session()->isModified());
        // The stored factor of 10000 is expected to open as 200, both in the slider and in the
        // settings.
        QCOMPARE(area->corkSizeSlider()->value(), 200);
        QCOMPARE(projectSettings::instance()->corkSizeFactor(), 200);
        QCOMPARE(projectSettings::instance()->colouring(projectSettings::view::cork, projectSettings::viewPart::corner),
                 QString("Label"));
        bool cornerChecked = false;
        for (QAction *a : mw.menu("menuView")->findChildren<QAction *>())
            cornerChecked |= a->data().toString() == "Cork,Corner,Label" && a->isChecked();
        QVERIFY(cornerChecked);

        mw.tabMain()->setCurrentIndex(MainWindow::TabRedac);
        outlineModel *outline = mw.session()->models().mdlOutline;
        const abstractItem *chapter = outline->rootItem->child(0);
        const abstractItem *inner = chapter->child(chapter->childCount() - 1);
        QCOMPARE(inner->title(), QString("Inner"));
        mw.openIndex(inner->index());
        editorWidget *e = area->currentEditor();
        QVERIFY(e);
        QTRY_COMPARE(e->currentModelIndex(), inner->index());
        QCOMPARE(e->currentPage(), int(editorWidget::corkPage));
        // Double-clicking empty space on Inner's board is expected to open its parent, the
        // chapter.
        doubleClick(e->corkBoard()->viewport(), emptySpot(e->corkBoard()));
        QTRY_COMPARE(area->currentEditor()->currentModelIndex(), chapter->index());
        corkView *cards = area->currentEditor()->corkBoard();
        // The cards of the chapter at the project's (repaired) size.
        QTRY_COMPARE(cards->visualRect(chapter->child(0)->index()).size(), QSize(600, 420));
        area->corkSizeSlider()->setValue(50);
        QTRY_COMPARE(cards->visualRect(chapter->child(0)->index()).size(), QSize(150, 105));

        // A summary being typed when another folder is opened is kept, and
        // its editor does not stay over the other folder's cards.
        const abstractItem *card = chapter->child(1);
        // Computed in this board's own coordinates, so the double click lands on the second card's
        // summary line.
        const corkDelegate::cardLayout l = cards->delegate()->layout(
            cards->visualRect(card->index()), QFontMetrics(cards->font()).lineSpacing(),
            static_cast<const outlineItem *>(card));
        doubleClick(cards->viewport(), l.summaryLine.center());
        auto *line = cards->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, "Kept words");
        // Opening another folder while the line editor is open must write "Kept words" to the card
        // and then remove the editor from the viewport.
        mw.openIndex(outline->rootItem->child(1)->index());
        QTRY_COMPARE(area->currentEditor()->currentModelIndex(), outline->rootItem->child(1)->index());
        QCOMPARE(card->data(Outline::summarySentence).toString(), QString("Kept words"));
        QTRY_VERIFY(!cards->viewport()->findChild<QLineEdit *>());
        mw.openIndex(chapter->index());
        QTRY_COMPARE(cards->rootIndex(), chapter->index());

        const QPoint empty = emptySpot(cards);
        QVERIFY(empty.x() >= 0);
        doubleClick(cards->viewport(), empty);
        // Double-clicking empty space on a chapter's board leaves no current index, so the whole
        // outline is shown, and the board's root becomes invalid too.
        QTRY_VERIFY(!area->currentEditor()->currentModelIndex().isValid());
        QVERIFY(!cards->rootIndex().isValid());
    }
};

// QTEST_MAIN supplies main() with an application object; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_corkView)
#include "tst_corkView.moc"
