// Shared helpers: word counts, tolerant conversions, colours, data folders,
// the main-window accessor and the transient status message.
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "ui/base/navigation.h"
#include "ui/base/statusMessage.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "ui/widgets/statusLabel.h"
#include "ui/base/style.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

class tst_functions : public QObject
{
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths return separate test folders, so every writablePath call in
    // these tests creates and removes files away from the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The rows show that only spaces and line feeds split words: a tab, a no-break space and a CR
    // stay inside the word, so "one\ttwo three" counts 2 and "one two\r\nthree" counts 3.
    void wordCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("white space only") << "  \n \t " << 0;
        QTest::newRow("two spaces between") << "one  two" << 2;
        QTest::newRow("line feeds") << "one\ntwo\n\nthree" << 3;
        QTest::newRow("CRLF keeps CR on the word") << "one two\r\nthree" << 3;
        QTest::newRow("tab does not separate") << "one\ttwo three" << 2;
        QTest::newRow("no-break space does not separate") << QString("one\u00a0two") << 1;
        QTest::newRow("leading and trailing white space") << "\t one two \n" << 2;
    }
    void wordCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // The global qualifier is needed because the slot has the same name, and an unqualified
        // call would resolve to the member slot instead; the same holds for toInt, toString,
        // colorFromProgress and mixColors below.
        QCOMPARE(::wordCount(text), count);
    }

    // Text is trimmed and must be a whole integer: " 12 " gives 12, but "12.5" and "abc" give 0.
    // Floating values truncate toward zero, so 3.9 gives 3 and -3.9 gives -3.
    void toInt_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("padded") << QVariant(" 12 ") << 12;
        QTest::newRow("signed") << QVariant("-7") << -7;
        QTest::newRow("letters") << QVariant("abc") << 0;
        QTest::newRow("decimal text") << QVariant("12.5") << 0;
        QTest::newRow("float truncates") << QVariant(3.9) << 3;
        QTest::newRow("negative float toward zero") << QVariant(-3.9) << -3;
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("empty") << QVariant("") << 0;
    }
    void toInt()
    {
        QFETCH(QVariant, value);
        QFETCH(int, result);
        QCOMPARE(::toInt(value), result);
    }

    // Null and empty values both read as 0.0, and the text "None" converts to an empty string just
    // as a null value does.
    void toFloatAndString()
    {
        QCOMPARE(toFloat(QVariant()), 0.0);
        QCOMPARE(toFloat(QVariant("")), 0.0);
        QCOMPARE(toFloat(QVariant("0.25")), 0.25);
        QCOMPARE(toFloat(QVariant(2)), 2.0);
        QCOMPARE(::toString(QVariant()), QString());
        QCOMPARE(::toString(QVariant("None")), QString());
        QCOMPARE(::toString(QVariant(5)), QString("5"));
        QCOMPARE(::toString(QVariant("text")), QString("text"));
    }

    // Thresholds as the rows trace them: 0.29 is red, 0.3 is blue, 0.8 through 1.2 inclusive is
    // dark green, and 1.21 is orange. Text goes through the tolerant conversion, so "" counts as 0
    // and "1.5" counts as 1.5.
    void colorFromProgress_data()
    {
        QTest::addColumn<QVariant>("progress");
        QTest::addColumn<QColor>("color");
        QTest::newRow("empty reads as zero") << QVariant("") << QColor(Qt::red);
        QTest::newRow("just under 0.3") << QVariant(0.29) << QColor(Qt::red);
        QTest::newRow("0.3") << QVariant(0.3) << QColor(Qt::blue);
        QTest::newRow("0.8") << QVariant(0.8) << QColor(Qt::darkGreen);
        QTest::newRow("1.2") << QVariant(1.2) << QColor(Qt::darkGreen);
        QTest::newRow("1.21") << QVariant(1.21) << QColor("#FFA500");
        QTest::newRow("text number") << QVariant("1.5") << QColor("#FFA500");
    }
    void colorFromProgress()
    {
        QFETCH(QVariant, progress);
        QFETCH(QColor, color);
        QCOMPARE(::colorFromProgress(progress), color);
    }

    // A progress of 1.5 must not draw past the rectangle or leave part of it unfilled. On a
    // 20-pixel-wide image, both the first column (x 0) and the last column (x 19) of the middle
    // row must be orange.
    void drawProgressFillsWholeRectAboveOne()
    {
        QImage img(20, 4, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        drawProgress(&p, img.rect(), 1.5);
        p.end();
        QCOMPARE(img.pixelColor(19, 2), QColor("#FFA500"));
        QCOMPARE(img.pixelColor(0, 2), QColor("#FFA500"));
    }

    // The even mix of black and white is 127 per channel, not 128: 255 × 0.5 = 127.5 truncated.
    // The string overload returns a "#rrggbb" string and the QColor overload a colour; a ratio of
    // 1.0 returns the first colour unchanged.
    void mixColors()
    {
        QCOMPARE(::mixColors(QStringLiteral("#000000"), QStringLiteral("#ffffff")), QString("#7f7f7f"));
        const QColor c = ::mixColors(QColor(Qt::black), QColor(Qt::white), 0.5);
        QCOMPARE(c, QColor(127, 127, 127));
        QCOMPARE(::mixColors(QStringLiteral("#ff0000"), QStringLiteral("#0000ff"), 1.0), QString("#ff0000"));
    }

    // The swatch icon's colour can be recovered exactly, and a null icon yields transparent rather
    // than black.
    void iconColorReadsBackSwatch()
    {
        QCOMPARE(iconColor(iconFromColorString("#336699")), QColor("#336699"));
        QCOMPARE(iconColor(QIcon()), QColor(Qt::transparent));
    }

    // Because the colour is random, fifty draws are made. Mixing toward white keeps every channel
    // at 127 or more on each draw.
    void randomColorMixesTowardGivenColor()
    {
        for (int i = 0; i < 50; ++i) {
            const QColor c = randomColor(QColor(Qt::white));
            QVERIFY(c.red() >= 127 && c.green() >= 127 && c.blue() >= 127);
        }
    }

    void themeIconKeys()
    {
        // Known keys map to stock theme names, a key such as "editor" passes through unchanged,
        // and an unknown key gives a null icon.
        QCOMPARE(themeIconName("characters"), QString("stock_people"));
        QCOMPARE(themeIconName("plot"), QString("stock_shuffle"));
        QCOMPARE(themeIconName("editor"), QString("editor"));
        QVERIFY(themeIcon("no such key").isNull());
    }

    // Every icon offered to the writer exists in the theme we ship, once,
    // and the grid shows them in name order.
    void customIconsAreShippedSortedAndUnique()
    {
        // Theme lookup is pointed at the icons folder under the application path, so hasThemeIcon
        // checks the shipped theme rather than the system's.
        QIcon::setThemeSearchPaths({appPath("icons")});
        QIcon::setThemeName("NumixTvr");
        const QStringList icons = customIcons();
        QVERIFY(!icons.isEmpty());
        QVERIFY(std::is_sorted(icons.cbegin(), icons.cend()));
        // The set size equals the list size only if no name appears twice.
        QCOMPARE(QSet<QString>(icons.begin(), icons.end()).size(), icons.size());
        // Collecting every missing name and comparing against an empty list makes a failure print
        // all of them at once, not just the first.
        QStringList missing;
        for (const QString &name : icons) {
            if (!QIcon::hasThemeIcon(name))
                missing << name;
        }
        QCOMPARE(missing, QStringList());
    }

    void dataFolders()
    {
        QVERIFY(QDir(appPath("tavrin/psdIcons")).exists());
        // appPath must already be canonical: if it contained "..", a symbolic link or a trailing
        // separator, it would differ from its canonical form.
        QCOMPARE(appPath(), QFileInfo(appPath()).canonicalFilePath());
        QVERIFY(QDir(writablePath("resources/themes")).exists());
        // A file-like suffix gets its parent created, never a folder of its name.
        const QString ini = writablePath("exporter.ini");
        QVERIFY(!QFileInfo(ini).isDir());
        QVERIFY(QDir(QFileInfo(ini).path()).exists());
        // The application path comes first, then the writable path, with the same relative name
        // joined onto each.
        QCOMPARE(allPaths("x"), QStringList({appPath("x"), writablePath("x")}));
        QCOMPARE(tempFile("a.pdf"), QDir(QDir::tempPath()).filePath("a.pdf"));
    }

    void findFirstFilePrefersApplicationFolder()
    {
        // The application folder is the build folder: a name of this run
        // only, removed whatever the outcome.
        const QString sub = "test-find-first-" + QString::number(QCoreApplication::applicationPid());
        // The guard runs when the function exits, including an early return from a failed QVERIFY,
        // so both folders are removed either way.
        const auto cleanUp = qScopeGuard([sub] {
            QDir(appPath(sub)).removeRecursively();
            QDir(writablePath(sub)).removeRecursively();
        });
        QDir(appPath()).mkpath(sub);
        QDir(writablePath()).mkpath(sub);
        const QString appFile = QDir(appPath(sub)).filePath("writingdesk.jpg");
        const QString userFile = QDir(writablePath(sub)).filePath("writingdesk.png");
        const QString userOnly = QDir(writablePath(sub)).filePath("mine(1).png");
        // Opening a file WriteOnly creates it empty; only the names matter to the search.
        for (const QString &f : {appFile, userFile, userOnly}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Both folders hold a "writingdesk" file with different suffixes; the one in the
        // application folder is returned.
        QCOMPARE(findFirstFile("writingdesk", sub), appFile);
        // The name is anchored at its start only: "desk" finds nothing.
        QCOMPARE(findFirstFile("desk", sub), QString());
        // The name is treated as a regular expression, so the parentheses are escaped; unescaped,
        // "(1)" would be a group that matches "mine1", not "mine(1)".
        QCOMPARE(findFirstFile(QRegularExpression::escape("mine(1)"), sub), userOnly);
    }

    void findBackgroundTakesNameLiterally()
    {
        const QString folder = writablePath("resources/backgrounds");
        const QString f = QDir(folder).filePath("my.desk+(2).jpg");
        const auto cleanUp = qScopeGuard([f] { QFile::remove(f); });
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The dot, plus sign and parentheses are matched as plain characters. A prefix such as
        // "my.desk+" still finds the file, while "myXdesk" finds nothing, which would not hold if
        // the dot matched any character.
        QCOMPARE(findBackground("my.desk+(2)"), f);
        QCOMPARE(findBackground("my.desk+"), f);
        QCOMPARE(findBackground("myXdesk"), QString());
    }

    // A window answers status messages and references while it lives; once
    // it is gone they go nowhere, without a crash.
    void windowServicesLastAsLongAsTheWindow()
    {
        // With no window at all, a reference still answers false rather than giving no answer.
        QCOMPARE(navigation::openReference("{C:0:Anna}"), std::optional<bool>(false));
        auto *mw = new MainWindow();
        // The 60000 ms duration keeps the message up while the label is checked.
        statusMessage("While it lives", 60000, 1);
        QCOMPARE(mw->statusLabelWidget()->text(), QString("While it lives"));
        // No project is open: the character does not exist; not a reference at all gives no answer.
        QCOMPARE(navigation::openReference("{C:0:Anna}"), std::optional<bool>(false));
        QCOMPARE(navigation::openReference("plain text"), std::optional<bool>());
        // After the window is deleted, the status message and the reference call below must simply
        // do nothing.
        delete mw;
        statusMessage("After it", 100, 1);
        QCOMPARE(navigation::openReference("{C:0:Anna}"), std::optional<bool>(false));
    }

    void statusMessageShowsAndHides()
    {
        MainWindow mw;
        mw.resize(800, 600);
        mw.show();
        // The label's visibility depends on the window being shown, so the test waits until the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        statusMessage("Project saved.", 100, 3);
        QVERIFY(mw.statusLabelWidget()->isVisible());
        QCOMPARE(mw.statusLabelWidget()->text(), QString("Project saved."));
        QVERIFY(mw.statusLabelWidget()->styleSheet().contains("color:red"));
        // The label must lie fully inside the window: its last pixel row, bottom() + 1, may not
        // pass the window height.
        QCOMPARE(mw.statusLabelWidget()->geometry().bottom() + 1 <= mw.height(), true);
        // QTRY_VERIFY polls while processing events, so the 100 ms timer can fire and hide the
        // label.
        QTRY_VERIFY(!mw.statusLabelWidget()->isVisible());

        statusMessage("Hover me", 60000, 0);
        QVERIFY(mw.statusLabelWidget()->isVisible());
        QTest::mouseMove(mw.statusLabelWidget(), QPoint(2, 2));
        // A MouseMove event is also sent straight to the label, so it receives one however
        // QTest::mouseMove is delivered. The move alone must hide the label long before its 60000
        // ms have passed.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mw.statusLabelWidget(), &move);
        QVERIFY(!mw.statusLabelWidget()->isVisible());
    }

    void derivedColoursTruncate()
    {
        QPalette p;
        p.setColor(QPalette::Window, QColor("#ffffff"));
        p.setColor(QPalette::Text, QColor("#000000"));
        // The derived colours are worked from the palette's Window and Text. Halfway between
        // #000000 and #ffffff gives #7f7f7f, truncated as in mixColors.
        S::derive(p);
        QCOMPARE(S::textLight(), QString("#7f7f7f"));
        QCOMPARE(S::textLighter(), QString("#d8d8d8"));
        QCOMPARE(S::treeTopLevelItemBG(), QString("#CFE0F4"));
        // With true, the style sheet uses highlightLight and leaves out the first colour given;
        // with false, both given colours appear in it.
        const QString transparent = S::mainEditorTabSS(true, "#111111", "#222222");
        QVERIFY(transparent.contains(S::highlightLight()));
        QVERIFY(!transparent.contains("#111111"));
        const QString opaque = S::mainEditorTabSS(false, "#111111", "#222222");
        QVERIFY(opaque.contains("#111111") && opaque.contains("#222222"));
        QVERIFY(S::simpleScrollBarV().contains(S::midlighter()));
        QVERIFY(S::simpleScrollBarV().contains("8px"));
    }
};

QTEST_MAIN(tst_functions)
#include "tst_functions.moc"
