// The editors' document layout: paragraph positions stay consistent through
// edits, clicks find the characters drawn, long texts are laid out lazily to
// the same result as at once, and the visible text stays in place while
// paragraphs above it are laid out.

#include "core/base/enums.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/layoutPause.h"
#include "ui/views/editorDocumentLayout.h"
#include "ui/views/textEditView.h"

#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QtTest>

namespace {

// Paragraphs of different lengths, some wrapping over several lines.
QString prose(int paragraphs)
{
    QStringList list;
    for (int i = 0; i < paragraphs; ++i)
        list << QStringLiteral("Paragraph %1 ").arg(i) + QStringLiteral("salt and wind ").repeated(1 + (i * 7) % 23);
    return list.join(QLatin1Char('\n'));
}

struct editorFixture
{
    QStandardItemModel model{1, Outline::text + 1};
    textEditView view{nullptr, QModelIndex(), QString(), false, true};

    explicit editorFixture(const QString &text, const QTextBlockFormat &format = QTextBlockFormat())
    {
        model.setData(model.index(0, Outline::text), text);
        view.setDefaultBlockFormat(format);
        view.resize(500, 400);
        view.show();
        view.setCurrentModelIndex(model.index(0, Outline::text));
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
    editorDocumentLayout *layout() const
    {
        return qobject_cast<editorDocumentLayout *>(view.document()->documentLayout());
    }
    QTextDocument *doc() const { return view.document(); }
};

// The paragraphs break into the same lines as under Qt's own document layout
// of the same text, and each paragraph starts as far below the one above
// (to a pixel: ours keeps paragraphs on whole pixels).
void checkPositions(editorFixture &f)
{
    QScopedPointer<QTextDocument> reference(f.doc()->clone());
    reference->setDefaultFont(f.doc()->defaultFont());
    reference->setDocumentMargin(f.doc()->documentMargin());
    reference->setDefaultTextOption(f.doc()->defaultTextOption());
    reference->setTextWidth(f.doc()->pageSize().width());
    const QAbstractTextDocumentLayout *qt = reference->documentLayout();
    const auto *ours = f.layout();
    QTextBlock r = reference->begin();
    qreal previousOurs = 0, previousQt = 0;
    for (QTextBlock b = f.doc()->begin(); b.isValid(); b = b.next(), r = r.next()) {
        const qreal top = ours->blockBoundingRect(b).top();
        const qreal qtTop = qt->blockBoundingRect(r).top();
        QCOMPARE(b.layout()->lineCount(), r.layout()->lineCount());
        if (b.blockNumber() > 0) {
            const qreal step = top - previousOurs;
            const qreal qtStep = qtTop - previousQt;
            QVERIFY2(step >= qtStep - 0.01 && step <= qtStep + 1,
                     qPrintable(QStringLiteral("block %1: %2 below the one above, %3 under Qt's layout")
                                    .arg(b.blockNumber()).arg(step).arg(qtStep)));
        }
        previousOurs = top;
        previousQt = qtTop;
    }
    const qreal height = ours->documentSize().height();
    const qreal qtHeight = qt->documentSize().height();
    QVERIFY2(height >= qtHeight - 1 && height <= qtHeight + f.doc()->blockCount(),
             qPrintable(QStringLiteral("document %1 high, %2 under Qt's layout").arg(height).arg(qtHeight)));
}

// A click just after the cursor's place before a character finds it.
void checkHits(editorFixture &f, int step)
{
    const int length = f.doc()->characterCount() - 1;
    for (int pos = 0; pos < length; pos += step) {
        QTextCursor c(f.doc());
        c.setPosition(pos);
        if (c.atBlockEnd())
            continue;
        const QRect r = f.view.cursorRect(c);
        c.movePosition(QTextCursor::NextCharacter);
        if (f.view.cursorRect(c).top() != r.top())
            continue; // the character ends a line
        QCOMPARE(f.view.cursorForPosition(QPoint(r.left() + 1, r.center().y())).position(), pos);
    }
}

} // namespace

Q_DECLARE_METATYPE(QTextBlockFormat)

class tst_editorDocumentLayout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void positionsAndHits_data();
    void positionsAndHits();
    void editsMoveOnlyWhatFollows();
    void longTextLaidOutLazilyToTheSameResult();
    void visibleTextStaysInPlace_data();
    void visibleTextStaysInPlace();
    void pausedUntilGivenAWidth();
    void drawsTextSelectionAndCursor();
};

void tst_editorDocumentLayout::init()
{
    QStandardPaths::setTestModeEnabled(true);
    projectSettings::instance()->reset();
}

void tst_editorDocumentLayout::positionsAndHits_data()
{
    QTest::addColumn<QTextBlockFormat>("format");
    QTest::newRow("plain") << QTextBlockFormat();
    QTextBlockFormat spaced;
    spaced.setTopMargin(10);
    spaced.setBottomMargin(4);
    spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    spaced.setTextIndent(30);
    QTest::newRow("spaced, indented, line height 150%") << spaced;
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLeftMargin(20);
    justified.setRightMargin(15);
    QTest::newRow("justified with side margins") << justified;
    QTextBlockFormat fixed;
    fixed.setLineHeight(30, QTextBlockFormat::FixedHeight);
    QTest::newRow("fixed line height") << fixed;
}

void tst_editorDocumentLayout::positionsAndHits()
{
    QFETCH(QTextBlockFormat, format);
    editorFixture f(prose(60), format);
    QVERIFY(f.layout());
    QVERIFY(f.layout()->isComplete());
    checkPositions(f);
    checkHits(f, 37);
}

void tst_editorDocumentLayout::editsMoveOnlyWhatFollows()
{
    QTextBlockFormat format;
    format.setBottomMargin(6);
    editorFixture f(prose(40), format);
    const QTextBlock tenth = f.doc()->findBlockByNumber(10);
    const QTextBlock twelfth = f.doc()->findBlockByNumber(12);
    const qreal tenthTop = f.layout()->blockBoundingRect(tenth).top();
    const qreal twelfthTop = f.layout()->blockBoundingRect(twelfth).top();
    const qreal height = f.layout()->documentSize().height();

    // Words that add lines to the eleventh paragraph.
    QTextCursor c(f.doc()->findBlockByNumber(11));
    c.movePosition(QTextCursor::EndOfBlock);
    f.view.setTextCursor(c);
    QTest::keyClicks(&f.view, QStringLiteral(" and the long road home").repeated(8));
    QCOMPARE(f.layout()->blockBoundingRect(tenth).top(), tenthTop);
    const qreal grown = f.layout()->blockBoundingRect(twelfth).top() - twelfthTop;
    QVERIFY(grown > 0);
    QCOMPARE(f.layout()->documentSize().height(), height + grown);
    checkPositions(f);

    // Splitting and joining paragraphs, then undoing it all.
    QTest::keyClick(&f.view, Qt::Key_Return);
    QTest::keyClick(&f.view, Qt::Key_Return);
    QTest::keyClick(&f.view, Qt::Key_Backspace);
    checkPositions(f);
    while (f.doc()->isUndoAvailable())
        f.doc()->undo();
    QCOMPARE(f.layout()->blockBoundingRect(f.doc()->findBlockByNumber(12)).top(), twelfthTop);
    QCOMPARE(f.layout()->documentSize().height(), height);
    checkPositions(f);
}

void tst_editorDocumentLayout::longTextLaidOutLazilyToTheSameResult()
{
    const QString text = prose(3000);
    QVERIFY(text.size() > editorDocumentLayout::eagerLength);
    editorFixture lazy(text);
    // The first screen is ready and right even before the rest is laid out.
    QVERIFY(lazy.doc()->begin().layout()->lineCount() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(lazy.layout()->isComplete(), 20000);
    checkPositions(lazy);

    // The same text given the width of another editor while laid out at once.
    editorFixture whole{QString()};
    whole.doc()->setPlainText(text);
    whole.layout()->layoutAll();
    QCOMPARE(whole.layout()->documentSize(), lazy.layout()->documentSize());
    const QTextBlock middle = lazy.doc()->findBlockByNumber(1500);
    QCOMPARE(whole.layout()->blockBoundingRect(whole.doc()->findBlockByNumber(1500)),
             lazy.layout()->blockBoundingRect(middle));
}

void tst_editorDocumentLayout::visibleTextStaysInPlace_data()
{
    QTest::addColumn<bool>("replaceBar");
    QTest::newRow("the view's own scroll bar") << false;
    // The distraction-free editor gives the view a bar of its own once the
    // text is scrolled; Qt deletes the bar it replaces.
    QTest::newRow("a scroll bar given later") << true;
}

void tst_editorDocumentLayout::visibleTextStaysInPlace()
{
    QFETCH(bool, replaceBar);
    editorFixture f(prose(3000));
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    if (replaceBar) {
        QScrollBar *old = f.view.verticalScrollBar();
        old->setValue(old->maximum() / 2);
        QCoreApplication::processEvents();
        QPointer<QScrollBar> gone(old);
        f.view.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
        QVERIFY(gone.isNull());
    }
    // Whatever the idle steps did so far, a new width lays the long text out
    // anew: every paragraph not drawn gets an estimated height until the
    // idle steps reach it. Nothing below returns to the event loop before
    // the jump, so none runs meanwhile, however fast the machine.
    QTRY_VERIFY_WITH_TIMEOUT(f.layout()->isComplete(), 20000);
    f.view.resize(440, 400);
    // Jump far down while most paragraphs above are only estimated.
    QScrollBar *bar = f.view.verticalScrollBar();
    bar->setValue(bar->maximum() * 3 / 4);
    f.view.viewport()->repaint();
    const int shown = f.view.cursorForPosition(QPoint(5, 5)).position();
    QTRY_VERIFY_WITH_TIMEOUT(f.layout()->isComplete(), 20000);
    // The same line is still at the top (the estimate may have been far off).
    const int still = f.view.cursorForPosition(QPoint(5, 5)).position();
    const QTextBlock block = f.doc()->findBlock(shown);
    QCOMPARE(f.doc()->findBlock(still).blockNumber(), block.blockNumber());
    QVERIFY2(qAbs(still - shown) < 80, qPrintable(QStringLiteral("%1 then %2 at the top").arg(shown).arg(still)));
}

void tst_editorDocumentLayout::pausedUntilGivenAWidth()
{
    editorFixture f(prose(20));
    const QSizeF size = f.layout()->documentSize();
    {
        layoutPause pause(&f.view);
        QTextCursor c(f.doc());
        c.insertText(QStringLiteral("A new first paragraph\n"));
        QCOMPARE(f.doc()->begin().layout()->lineCount(), 0); // nothing laid out meanwhile
    }
    QVERIFY(f.doc()->begin().layout()->lineCount() > 0);
    QVERIFY(f.layout()->documentSize().height() > size.height());
    checkPositions(f);
}

void tst_editorDocumentLayout::drawsTextSelectionAndCursor()
{
    editorFixture f(prose(10));
    QTextCursor c(f.doc()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    f.view.setTextCursor(c);
    f.view.setFocus();
    const QImage image = f.view.viewport()->grab().toImage();
    const QColor highlight = f.view.palette().color(QPalette::Highlight);
    const QColor base = f.view.palette().color(QPalette::Base);
    const QRect selected = f.view.cursorRect(QTextCursor(f.doc()->findBlockByNumber(1)));
    const QRect plain = f.view.cursorRect(QTextCursor(f.doc()->findBlockByNumber(3)));
    auto count = [&](const QRect &row, const QColor &color) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, row.center().y()) == color;
        return n;
    };
    QVERIFY2(count(selected, highlight) > 50, "the selected paragraph is not highlighted");
    QCOMPARE(count(plain, highlight), 0);
    QVERIFY2(count(plain, base) < image.width(), "no text drawn");
}

QTEST_MAIN(tst_editorDocumentLayout)
#include "tst_editorDocumentLayout.moc"
