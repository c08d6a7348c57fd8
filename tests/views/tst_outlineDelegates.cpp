// The delegates of the outline table and tree, rendered into images and
// sampled: progress bars, tints, drop-down arrows; their editors and the
// text the tree adds after titles.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "outlineViewFixture.h"
#include "core/settings/projectSettings.h"
#include "core/base/styleColors.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/outlineGoalPercentageDelegate.h"
#include "ui/views/outlineLabelDelegate.h"
#include "ui/views/outlineStatusDelegate.h"
#include "ui/views/outlineTitleDelegate.h"
#include "ui/views/treeTitleDelegate.h"

#include <QComboBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Every rendering and bar check below uses this 200 by 30 cell unless given another rect, so its
// right edge is column 199 and a bar 5 pixels in ends at column 194.
const QRect cell(0, 0, 200, 30);

// Paints one delegate cell onto a white image, with the application's palette and font in the
// option, so that tests can sample its pixels; `selected` adds State_Selected, which changes how
// the title delegate tints.
QImage render(const QAbstractItemDelegate &delegate, const QModelIndex &index, bool selected = false,
              const QRect &rect = cell)
{
    QImage image(rect.size(), QImage::Format_ARGB32);
    // A new ARGB32 image holds no defined pixels, so it is filled white first; anyDrawn and
    // noGoalNoBar rely on every pixel the delegate leaves alone being exactly Qt::white.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = rect;
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.showDecorationSelected = true;
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

// The run of pixels of `colour` along the middle row: first and last column.
QPair<int, int> span(const QImage &image, const QColor &colour, int y = -1)
{
    // The default of -1 means the middle row, e.g. row 15 of the 30-pixel cell, which passes
    // through the progress bar.
    if (y < 0)
        y = image.height() / 2;
    // Both stay -1 when the colour is absent, so a missing bar fails the comparison with
    // bar.left(). Gaps are not detected: only the outermost matching columns count.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Counts matching pixels anywhere in column x, not one unbroken run; progressBars compares it with
// the bar's height, so the colour must fill the bar's full height there and appear nowhere else in
// that column.
int height(const QImage &image, const QColor &colour, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// The darkest pixel of a region: the colour text was drawn with.
int darkest(const QImage &image, const QRect &region)
{
    // Starts at white's sum, 765, and keeps the smallest red+green+blue total; black text gives 0,
    // and excludedTitlesAreFaded tells normal text (under 60) from faded text (over 200).
    int least = 255 * 3;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            least = qMin(least, c.red() + c.green() + c.blue());
        }
    return least;
}

// Returns at the first pixel that differs from the background; the region's right and bottom edges
// are included.
bool anyDrawn(const QImage &image, const QRect &region, const QColor &background)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

} // namespace

// Each test gets a fresh outlineProject from init() and drops it in cleanup(), so data written to
// its items by one row never reaches the next.
class tst_outlineDelegates : public QObject
{
    Q_OBJECT
    std::unique_ptr<outlineProject> p;

private slots:
    void initTestCase()
    {
        // A fixed palette makes the compared colours predictable: a white base that matches the
        // background render() fills, and black text for darkest().
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Window, QColor("#e0e0e0"));
        QApplication::setPalette(palette);
        S::derive(palette);
    }

    void init()
    {
        // Settings are reset before the project is built, so the colouring and tree-info choices
        // of one row do not carry into the next.
        projectSettings::instance()->reset();
        p = std::make_unique<outlineProject>();
    }
    void cleanup() { p.reset(); }

    void progressBars_data()
    {
        QTest::addColumn<int>("goal");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("nested"); // a text inside the folder rather than the folder
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("filled"); // part of the bar in colour
        // The filled share is words over goal: 450 of 1000 fills 0.45 of the bar, while 110 or 125
        // of 100 fill it wholly, with the colour telling reached from past the goal.
        QTest::newRow("folder under way") << 1000 << 450 << false << QColor(Qt::blue) << 0.45;
        QTest::newRow("text reached") << 100 << 110 << true << QColor(Qt::darkGreen) << 1.0;
        QTest::newRow("text past the goal") << 100 << 125 << true << QColor("#FFA500") << 1.0;
        QTest::newRow("text far from it") << 100 << 10 << true << QColor(Qt::red) << 0.1;
    }
    void progressBars()
    {
        QFETCH(int, goal);
        QFETCH(int, words);
        QFETCH(bool, nested);
        QFETCH(QColor, colour);
        QFETCH(double, filled);
        // A nested row measures the text s4; otherwise the part folder, whose count comes from its
        // texts.
        outlineItem *item = nested ? p->s4 : p->part;
        if (nested)
            p->s4->setData(Outline::text, fixtures::words(words));
        else
            p->s1->setData(Outline::text, fixtures::words(words - p->part->wordCount() + p->s1->wordCount()));
        item->setData(Outline::goal, goal);
        outlineGoalPercentageDelegate delegate;
        const QImage image = render(delegate, item->index(Outline::goalPercentage));
        // The bar: the cell less 5 pixels all round, a tenth shorter per level.
        const int level = item->level();
        const QRect bar = outlineGoalPercentageDelegate::barRect(cell, level);
        QCOMPARE(bar.right(), cell.right() - 5);
        QCOMPARE(bar.width(), 190 - level * 19);
        QCOMPARE(bar.height(), 12 - 2 * level);
        // The coloured run must start at the bar's left edge and match the filled share within a
        // pixel: 0.45 of a 190-pixel bar is 85.5, so 85 or 86 columns pass.
        const auto [first, last] = span(image, colour);
        QCOMPARE(first, bar.left());
        QVERIFY2(qAbs((last - first + 1) - filled * bar.width()) <= 1, qPrintable(QString::number(last - first + 1)));
        QCOMPARE(height(image, colour, first), bar.height());
        // The rest of the bar is the base colour.
        if (filled < 1.0)
            QCOMPARE(image.pixelColor(bar.right(), bar.center().y()), QColor(S::base()));
    }

    // s1 is given no goal here, and the whole cell must stay white: no bar, no base colour.
    void noGoalNoBar()
    {
        outlineGoalPercentageDelegate delegate;
        const QImage image = render(delegate, p->s1->index(Outline::goalPercentage));
        QVERIFY(!anyDrawn(image, cell, Qt::white));
    }

    // Levels 10 and above would leave no width under the 19-pixels-per-level rule (10 × 19 = 190),
    // so barRect must still keep a positive width, a height of at least 6 and the cell's bounds.
    void deepLevelsKeepABar_data()
    {
        QTest::addColumn<int>("level");
        for (int level : {0, 9, 10, 11, 25})
            QTest::newRow(qPrintable(QString("level %1").arg(level))) << level;
    }
    void deepLevelsKeepABar()
    {
        QFETCH(int, level);
        const QRect bar = outlineGoalPercentageDelegate::barRect(cell, level);
        QVERIFY(bar.width() > 0);
        QVERIFY(bar.height() >= 6);
        QCOMPARE(bar.right(), cell.right() - 5);
        QVERIFY(cell.contains(bar));
    }

    // Levels count from the folder the delegate was given: across the whole outline s1 is at level
    // 2, so its bar starts at 5 + 2 × 19 = 43; rooted at ch1 it is at level 0 and starts at 5. The
    // goal of 2 is expected to show in dark green.
    void levelsCountFromTheShownFolder()
    {
        p->s1->setData(Outline::goal, 2);
        outlineGoalPercentageDelegate whole;
        outlineGoalPercentageDelegate embedded(p->ch1->index());
        const QColor green(Qt::darkGreen);
        QCOMPARE(span(render(whole, p->s1->index(Outline::goalPercentage)), green).first, 5 + 2 * 19);
        QCOMPARE(span(render(embedded, p->s1->index(Outline::goalPercentage)), green).first, 5);
    }

    void titleTints_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("tinted");
        QTest::newRow("label") << "Label" << false << true;
        QTest::newRow("label, selected") << "Label" << true << false;
        QTest::newRow("nothing") << "Nothing" << false << false;
    }
    // The pixel 10 columns in from the right is taken as one the title text does not reach, so it
    // shows the background alone: the label's colour mixed one fifth into the base, or no tint at
    // all when the row is selected.
    void titleTints()
    {
        QFETCH(QString, background);
        QFETCH(bool, selected);
        QFETCH(bool, tinted);
        projectSettings::instance()->setColouring(projectSettings::view::outline, projectSettings::viewPart::background,
                                                  background);
        p->s1->setData(Outline::label, "1"); // red
        outlineTitleDelegate delegate;
        const QImage image = render(delegate, p->s1->index(), selected);
        const QColor tint = mixColors(QColor("#ff0000"), QColor(S::base()), 0.2);
        QCOMPARE(image.pixelColor(cell.right() - 10, cell.center().y()) == tint, tinted);
    }

    void excludedTitlesAreFaded()
    {
        projectSettings::instance()->setColouring(projectSettings::view::outline, projectSettings::viewPart::text,
                                                  "Compile");
        // Both titles use wide dark capitals, so darkest() surely lands on a stroke of the text
        // colour.
        p->s1->setData(Outline::title, "MMMMMMMM");
        p->s2->setData(Outline::title, "MMMMMMMM");
        outlineTitleDelegate delegate;
        const QImage included = render(delegate, p->s2->index());
        // Excluded through its folder only: its own box was never cleared.
        p->ch1->setData(Outline::compile, 0);
        const QImage excluded = render(delegate, p->s1->index());
        QVERIFY(darkest(included, cell) < 60);
        QVERIFY2(darkest(excluded, cell) > 200, qPrintable(QString::number(darkest(excluded, cell))));
    }

    void comboArrows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("arrow");
        QTest::newRow("status set") << "status" << "2" << true;
        QTest::newRow("status 0") << "status" << "0" << false;
        QTest::newRow("status empty") << "status" << "" << false;
        QTest::newRow("label set") << "label" << "1" << true;
        QTest::newRow("label 0") << "label" << "0" << false;
        QTest::newRow("label past the list") << "label" << "9" << false;
        QTest::newRow("POV set") << "POV" << "1" << true;
        QTest::newRow("POV of nobody") << "POV" << "7" << false;
    }
    // The arrow is looked for in the last 12 columns; "0" and an empty value show no arrow, while
    // "9" and "7" match no row at all and leave the whole cell blank.
    void comboArrows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, arrow);
        const int column = kind == "status" ? Outline::status : kind == "label" ? Outline::label : Outline::POV;
        p->s1->setData(column, value);
        std::unique_ptr<QAbstractItemDelegate> delegate;
        if (kind == "status")
            delegate.reset(new outlineStatusDelegate(p->m.mdlStatus));
        else if (kind == "label")
            delegate.reset(new outlineLabelDelegate(p->m.mdlLabels));
        else
            delegate.reset(new outlineCharacterDelegate(p->m.mdlCharacter));
        const QImage image = render(*delegate, p->s1->index(column));
        QCOMPARE(anyDrawn(image, QRect(cell.right() - 12, 0, 12, cell.height()), Qt::white), arrow);
        // Nothing at all for a value that names nothing.
        if (value == "9" || value == "7")
            QVERIFY(!anyDrawn(image, cell, Qt::white));
    }

    // displayText takes the row number as a string or an int; a row past the list ("12") or a
    // non-number ("x") gives an empty text.
    void statusText()
    {
        outlineStatusDelegate delegate(p->m.mdlStatus);
        QCOMPARE(delegate.displayText("2", QLocale()), QString("First draft"));
        QCOMPARE(delegate.displayText(2, QLocale()), QString("First draft"));
        QCOMPARE(delegate.displayText("12", QLocale()), QString());
        QCOMPARE(delegate.displayText("x", QLocale()), QString());
    }

    // The editor lists "None" and then each importance group's heading above its characters;
    // headings stay enabled but cannot be selected. Index 6 is Person 0, so "0" is written, while
    // "None" at index 0 writes an empty POV.
    void povEditorGroupsTheCharacters()
    {
        outlineCharacterDelegate delegate(p->m.mdlCharacter);
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), p->s1->index(Outline::POV)));
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(combo);
        p->s1->setData(Outline::POV, "1");
        delegate.setEditorData(combo, p->s1->index(Outline::POV));
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, (QStringList{"None", "Main", "Person 2", "Secondary", "Person 1", "Minor", "Person 0"}));
        QCOMPARE(combo->currentText(), QString("Person 1"));
        auto *list = qobject_cast<QStandardItemModel *>(combo->model());
        QVERIFY(!(list->item(1)->flags() & Qt::ItemIsSelectable));
        QVERIFY(list->item(1)->flags() & Qt::ItemIsEnabled);
        combo->setCurrentIndex(6);
        delegate.setModelData(combo, p->m.mdlOutline, p->s1->index(Outline::POV));
        QCOMPARE(p->s1->POV(), QString("0"));
        combo->setCurrentIndex(0);
        delegate.setModelData(combo, p->m.mdlOutline, p->s1->index(Outline::POV));
        QCOMPARE(p->s1->POV(), QString());
    }

    // Both list editors offer 5 entries and start at index 0 for s1; choosing index 3 writes the
    // row number itself as the text "3".
    void listEditorsWriteRowNumbers()
    {
        outlineStatusDelegate status(p->m.mdlStatus);
        outlineLabelDelegate label(p->m.mdlLabels);
        QWidget parent;
        for (QAbstractItemDelegate *d : {static_cast<QAbstractItemDelegate *>(&status), static_cast<QAbstractItemDelegate *>(&label)}) {
            const int column = d == &status ? Outline::status : Outline::label;
            std::unique_ptr<QWidget> editor(d->createEditor(&parent, QStyleOptionViewItem(), p->s1->index(column)));
            auto *combo = qobject_cast<QComboBox *>(editor.get());
            d->setEditorData(combo, p->s1->index(column));
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(combo->count(), 5);
            combo->setCurrentIndex(3);
            d->setModelData(combo, p->m.mdlOutline, p->s1->index(column));
            QCOMPARE(p->s1->data(column).toString(), QString("3"));
        }
    }

    void treeInfo_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("extra");
        // The folder setting applies only to folders, so Scene 1 shows nothing in the last row;
        // with a goal of 20, the part's 35% means it holds 7 words.
        QTest::newRow("count") << "InfoFolder" << "Count" << "Chapter 1" << " [3]";
        QTest::newRow("folder word count") << "InfoFolder" << "WC" << "Chapter 1" << " (6)";
        QTest::newRow("text word count") << "InfoText" << "WC" << "Scene 3" << " (3)";
        QTest::newRow("progress without goal") << "InfoText" << "Progress" << "Scene 3" << "";
        QTest::newRow("progress") << "InfoFolder" << "Progress" << "Part" << " (35%)";
        QTest::newRow("summary") << "InfoText" << "Summary" << "Scene 1" << " - At the harbour.";
        QTest::newRow("empty summary") << "InfoText" << "Summary" << "Scene 2" << "";
        QTest::newRow("folder setting, text") << "InfoFolder" << "Count" << "Scene 1" << "";
    }
    void treeInfo()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, item);
        QFETCH(QString, extra);
        if (key == "InfoFolder")
            projectSettings::instance()->setTreeFolderInfo(value);
        else
            projectSettings::instance()->setTreeTextInfo(value);
        p->part->setData(Outline::goal, 20);
        p->s1->setData(Outline::summarySentence, "At the harbour.");
        // infoText works on the item found by its title, so the expected text depends only on the
        // settings and the data written above.
        QCOMPARE(treeTitleDelegate::infoText(p->byTitle(item)), extra);
    }

    // With tree text colouring set to "Nothing" the title keeps the normal text colour, so the
    // only pixels in S::textLight() can come from the " [n]" count drawn after it.
    void treeInfoIsDrawnLighter()
    {
        projectSettings::instance()->setTreeFolderInfo("Count");
        projectSettings::instance()->setColouring(projectSettings::view::tree, projectSettings::viewPart::text, "Nothing");
        treeTitleDelegate delegate;
        const QImage image = render(delegate, p->ch1->index());
        bool lighter = false;
        const QColor light(S::textLight());
        for (int x = 0; x < image.width() && !lighter; ++x)
            for (int y = 0; y < image.height() && !lighter; ++y)
                lighter = image.pixelColor(x, y) == light;
        QVERIFY(lighter);
    }
};

// QTEST_MAIN builds the application object that the palette, fonts and painting above need.
QTEST_MAIN(tst_outlineDelegates)
#include "tst_outlineDelegates.moc"
