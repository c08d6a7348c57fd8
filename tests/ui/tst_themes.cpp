// The distraction-free editor's themes: the panel and editor geometry on a
// screen, the background picture drawn in each of its modes, theme files
// found in both folders, hostile theme files (an undecodable picture, a
// colour Qt does not know, numbers far out of range) that must still leave
// a visible editor on a transparent background, and the previews kept while
// their theme file is unchanged.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/settings/projectSettings.h"
#include "core/settings/themeValues.h"
#include "ui/editors/themes.h"
#include "ui/views/MDEditView.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QRect fullHD(0, 0, 1920, 1080);

// A theme file with these values, in a folder of its own.
QString writeTheme(const QString &folder, const QString &baseName, const QVariantMap &values)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(baseName + QStringLiteral(".theme"));
    QFile::remove(path);
    QSettings file(path, QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
    return path;
}

QString backgroundsFolder()
{
    return writablePath(QStringLiteral("resources/backgrounds"));
}

// A 1000 x 500 picture: red on the left half, blue on the right.
void writeHalves(const QString &name)
{
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 500, 500, Qt::red);
    QDir().mkpath(backgroundsFolder());
    QVERIFY(image.save(QDir(backgroundsFolder()).filePath(name)));
}

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return c.name();
}

// A themed Markdown editor on a window of the screen's size, as the
// full-screen window places it, holding a few paragraphs.
struct themedEditor {
    QStandardItemModel model{1, Outline::text + 1};
    QWidget window;
    MDEditView *editor;
    QImage background;
    explicit themedEditor(const QVariantMap &values, const QRect &screen = QRect(0, 0, 1000, 700))
    {
        model.setData(model.index(0, Outline::text), QStringLiteral("First line.\n\nSecond paragraph."));
        window.resize(screen.size());
        editor = new MDEditView(&window);
        editor->setFrameShape(QFrame::NoFrame);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setCurrentModelIndex(model.index(0, Outline::text));
        background = generateTheme(values, screen);
        setThemeEditorDatas(editor, values, background, screen);
        QPalette p = window.palette();
        p.setBrush(QPalette::Window, QBrush(background));
        window.setPalette(p);
        window.setAutoFillBackground(true);
        window.show();
        editor->ensurePolished();
        editor->viewport()->ensurePolished();
    }
    // What the window shows, the editor over the background.
    QImage shown() { return window.grab().toImage(); }
};

} // namespace

class tst_themes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(writablePath(QStringLiteral("resources"))).removeRecursively();
    }
    void init() { projectSettings::instance()->reset(); }

    void geometry_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QRect>("editor");
        QTest::newRow("defaults") << QVariantMap() << QRect(610, 40, 700, 1000) << QRect(620, 50, 680, 980);
        QTest::newRow("left") << QVariantMap{{"Foreground/Position", 0}} << QRect(40, 40, 700, 1000)
                              << QRect(50, 50, 680, 980);
        QTest::newRow("right") << QVariantMap{{"Foreground/Position", 2}} << QRect(1180, 40, 700, 1000)
                               << QRect(1190, 50, 680, 980);
        QTest::newRow("stretched, whatever the width")
            << QVariantMap{{"Foreground/Position", 3}, {"Foreground/Width", 500}} << QRect(40, 40, 1840, 1000)
            << QRect(50, 50, 1820, 980);
        QTest::newRow("wider than the screen") << QVariantMap{{"Foreground/Width", 5000}}
                                               << QRect(40, 40, 1840, 1000) << QRect(50, 50, 1820, 980);
        QTest::newRow("padding and space above")
            << QVariantMap{{"Foreground/Padding", 20}, {"Spacings/ParagraphAbove", 30}, {"Foreground/Margin", 0}}
            << QRect(610, 0, 700, 1080) << QRect(630, 50, 660, 1010);
        // Out of range in a file: clamped, never a panel off the screen.
        QTest::newRow("margin 5000") << QVariantMap{{"Foreground/Margin", 5000}} << QRect(610, 199, 700, 682)
                                     << QRect(620, 209, 680, 662);
        QTest::newRow("width 0") << QVariantMap{{"Foreground/Width", 0}} << QRect(810, 40, 300, 1000)
                                 << QRect(820, 50, 280, 980);
        QTest::newRow("negative padding") << QVariantMap{{"Foreground/Padding", -50}} << QRect(610, 40, 700, 1000)
                                          << QRect(610, 40, 700, 1000);
    }

    void geometry()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QRect, panel);
        QFETCH(QRect, editor);
        const QVariantMap valid = validThemeValues(values);
        QCOMPARE(themeTextRect(valid, fullHD), panel);
        QCOMPARE(themeEditorGeometry(valid, panel), editor);
        // The same from values never validated.
        QCOMPARE(themeTextRect(values, fullHD), panel);
    }

    void smallScreenKeepsAPanel()
    {
        const QVariantMap values = validThemeValues({{"Foreground/Margin", 199}, {"Foreground/Padding", 199}});
        const QRect panel = themeTextRect(values, QRect(0, 0, 320, 240));
        const QRect editor = themeEditorGeometry(values, panel);
        QVERIFY2(editor.width() >= 100 && editor.height() >= 60,
                 qPrintable(QStringLiteral("editor %1 x %2").arg(editor.width()).arg(editor.height())));
    }

    void onlyANameGivesTheDefaults()
    {
        const QString folder = QDir::temp().filePath("tst_themes-only-name");
        const QString path = writeTheme(folder, "plain", {{"Name", "Plain"}});
        const QVariantMap values = loadThemeDatas(path);
        QVariantMap expected = themeDefaults();
        expected["Name"] = "Plain";
        QCOMPARE(values, expected);
        QCOMPARE(getThemeName(path), QString("Plain"));
        const QString unnamed = writeTheme(folder, "no-name", {{"Background/Color", "#123456"}});
        QCOMPARE(getThemeName(unnamed), QString("no-name"));
        QCOMPARE(loadThemeDatas(unnamed).value("Name").toString(), QString("no-name"));
        // No theme file at all: the defaults, so the window still opens.
        QCOMPARE(loadThemeDatas(QString()).value("Foreground/Width").toInt(), 700);

        // Black screen, white panel at half opacity, text area untouched.
        const QImage picture = generateTheme(values, fullHD);
        QCOMPARE(picture.size(), fullHD.size());
        QCOMPARE(QColor(picture.pixel(5, 5)), QColor(Qt::black));
        QVERIFY(near(picture.pixel(960, 540), QColor(127, 127, 127), 2));
        QCOMPARE(QColor(picture.pixel(600, 540)), QColor(Qt::black));
    }

    void backgroundModes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        const QColor bg("#204060");
        // Pixels above the panel (the margin is 40).
        QTest::newRow("no image") << 0 << QPoint(100, 20) << bg;
        QTest::newRow("tiled, second tile") << 1 << QPoint(1005, 20) << QColor(Qt::red);
        QTest::newRow("tiled, blue half") << 1 << QPoint(995, 20) << QColor(Qt::blue);
        QTest::newRow("centered, beside it") << 2 << QPoint(455, 300) << bg;
        QTest::newRow("centered, on it") << 2 << QPoint(465, 300) << QColor(Qt::red);
        QTest::newRow("stretched, left") << 3 << QPoint(5, 5) << QColor(Qt::red);
        QTest::newRow("stretched, right") << 3 << QPoint(1915, 5) << QColor(Qt::blue);
        QTest::newRow("scaled, the band above") << 4 << QPoint(100, 55) << bg;
        QTest::newRow("scaled, on it") << 4 << QPoint(100, 65) << QColor(Qt::red);
        // Zoomed: 2160 x 1080 at left -120, the halves meet at x 960.
        QTest::newRow("zoomed, left of the middle") << 5 << QPoint(955, 20) << QColor(Qt::red);
        QTest::newRow("zoomed, right of the middle") << 5 << QPoint(965, 20) << QColor(Qt::blue);
        QTest::newRow("zoomed, left edge") << 5 << QPoint(0, 1079) << QColor(Qt::red);
    }

    void backgroundModes()
    {
        QFETCH(int, type);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        writeHalves("halves.png");
        const QVariantMap values = validThemeValues(
            {{"Background/Color", "#204060"}, {"Background/ImageFile", "halves.png"}, {"Background/Type", type}});
        const QImage picture = generateTheme(values, fullHD);
        const QColor got(picture.pixel(at));
        QVERIFY2(near(got, expected), qPrintable(describe(got) + " instead of " + describe(expected)));
    }

    // Theme files are outside input: none of these may hide the editor, make
    // it paint over the theme, or stop the background from being drawn.
    void hostileThemes_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QColor>("textColor");
        QTest::newRow("undecodable picture, scaled")
            << QVariantMap{{"Background/ImageFile", "broken.jpg"}, {"Background/Type", 4}} << QColor("#ffffff");
        QTest::newRow("undecodable picture, zoomed")
            << QVariantMap{{"Background/ImageFile", "broken.jpg"}, {"Background/Type", 5}} << QColor("#ffffff");
        QTest::newRow("picture not found") << QVariantMap{{"Background/ImageFile", "missing.png"}, {"Background/Type", 3}}
                                           << QColor("#ffffff");
        QTest::newRow("a path in the picture's name")
            << QVariantMap{{"Background/ImageFile", "../../../etc/hostname"}, {"Background/Type", 2}}
            << QColor("#ffffff");
        QTest::newRow("unknown text colour") << QVariantMap{{"Text/Color", "blah"}} << QColor("#ffffff");
        QTest::newRow("text colour ending the style sheet")
            << QVariantMap{{"Text/Color", "red; } QTextEdit { background: black"}} << QColor("#ffffff");
        QTest::newRow("margin 5000") << QVariantMap{{"Foreground/Margin", 5000}, {"Text/Color", "#00ff00"}}
                                     << QColor("#00ff00");
        QTest::newRow("width 0, line spacing 0")
            << QVariantMap{{"Foreground/Width", 0}, {"Spacings/LineSpacing", 0}} << QColor("#ffffff");
        QTest::newRow("font without a size, quoted family")
            << QVariantMap{{"Text/Font", "Bad\"Family;},-1,30,5,50,0,0,0,0,0"}} << QColor("#ffffff");
        QTest::newRow("numbers that are not numbers")
            << QVariantMap{{"Foreground/Width", "wide"}, {"Foreground/Opacity", "x"}, {"Spacings/TabWidth", "9e99"}}
            << QColor("#ffffff");
    }

    void hostileThemes()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QColor, textColor);
        QDir().mkpath(backgroundsFolder());
        QFile broken(QDir(backgroundsFolder()).filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture at all");
        broken.close();

        // Read back from a file, as the full-screen window does.
        QVariantMap file = values;
        file["Background/Color"] = "#102030";
        file["Foreground/Opacity"] = file.value("Foreground/Opacity", 0);
        const QString path = writeTheme(QDir::temp().filePath("tst_themes-hostile"), "hostile", file);
        const QVariantMap loaded = loadThemeDatas(path);
        QVERIFY(loaded.value("Spacings/LineSpacing").toInt() >= 50);
        QVERIFY(loaded.value("Foreground/Width").toInt() >= 300);
        QVERIFY(loaded.value("Foreground/Margin").toInt() <= 199);

        for (const QVariantMap &theme : {loaded, file}) {
            themedEditor t(theme);
            QCOMPARE(QColor(t.background.pixel(2, 2)), QColor("#102030"));
            const QRect place = t.editor->geometry();
            QVERIFY2(place.width() >= 200 && place.height() >= 200 && QRect(0, 0, 1000, 700).contains(place),
                     qPrintable(QStringLiteral("editor at %1,%2 %3 x %4")
                                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
            // The style sheet was taken: the theme's text colour...
            QCOMPARE(t.editor->palette().color(QPalette::Text), textColor);
            // ...and no background of the editor's own over the theme: the
            // picture shows through below the text.
            const QImage shown = t.shown();
            const QPoint empty(place.center().x(), place.bottom() - 5);
            QCOMPARE(QColor(shown.pixel(empty)), QColor(t.background.pixel(empty)));
            // The text is drawn and every paragraph has a height.
            QVERIFY(t.editor->document()->documentLayout()->documentSize().height() > 20);
        }
    }

    // Selected text is shown inverted.
    void selectionColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("letters");
        QTest::newRow("light text") << "#ffffff" << QColor(Qt::black);
        QTest::newRow("dark text") << "#202020" << QColor(Qt::white);
    }

    void selectionColours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, letters);
        themedEditor t(validThemeValues({{"Text/Color", text}}));
        QCOMPARE(t.editor->palette().color(QPalette::HighlightedText), letters);
        QCOMPARE(t.editor->palette().color(QPalette::Highlight), QColor(text));
    }

    void paragraphFormat()
    {
        const QTextBlockFormat f = getThemeBlockFormat(validThemeValues(
            {{"Spacings/Alignment", 7}, {"Spacings/IndentFirstLine", "true"}, {"Spacings/TabWidth", 30},
             {"Spacings/LineSpacing", 150}, {"Spacings/ParagraphAbove", 4}, {"Spacings/ParagraphBelow", 9}}));
        QCOMPARE(f.alignment(), Qt::AlignJustify);
        QCOMPARE(f.textIndent(), 30.0);
        QCOMPARE(f.lineHeight(), 150.0);
        QCOMPARE(f.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(f.topMargin(), 4.0);
        QCOMPARE(f.bottomMargin(), 9.0);
    }

    void themesFoundInBothFolders()
    {
        // The shipped themes come first, the default among them.
        const QString shipped = findThemePath("spacedreams");
        QVERIFY(shipped.startsWith(appPath()));
        QCOMPARE(getThemeName(shipped), QString("Space dreams"));
        const QString mine = writeTheme(writablePath("resources/themes"), "zz-mine", {{"Name", "Mine"}});
        QCOMPARE(themeFiles().last(), mine);
        QCOMPARE(findThemePath("zz-mine"), mine);
        // A name matching no file falls back to the first theme found.
        QCOMPARE(findThemePath("no such theme"), themeFiles().first());
        // The shipped themes are sound and their pictures decode.
        for (const QString &path : themeFiles()) {
            const QVariantMap values = loadThemeDatas(path);
            if (!values.value("Background/ImageFile").toString().isEmpty())
                QVERIFY2(!themeBackgroundImage(values).isNull(), qPrintable(path));
        }
        QFile::remove(mine);
    }

    void previewsKeptWhileTheFileIsUnchanged()
    {
        const QString path = writeTheme(writablePath("resources/themes"), "preview-me",
                                        {{"Background/Color", "#000000"}, {"Foreground/Color", "#ffffff"},
                                         {"Foreground/Opacity", 100}, {"Text/Color", "#000000"}});
        const QPixmap first = createThemePreview(path, fullHD);
        QCOMPARE(first.size(), QSize(200, 112));
        QCOMPARE(createThemePreview(path, fullHD).cacheKey(), first.cacheKey());

        // The enlarged detail is framed in white, over the black screen.
        const QImage image = first.toImage();
        QCOMPARE(QColor(image.pixel(20, 30)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(5, 30)), QColor(Qt::black));
        // The detail shows the start of the sample text: dark letters on the white panel.
        bool letters = false;
        for (int x = 30; x < 95 && !letters; ++x) {
            for (int y = 20; y < 60 && !letters; ++y)
                letters = qGray(image.pixel(x, y)) < 100;
        }
        QVERIFY(letters);

        writeTheme(writablePath("resources/themes"), "preview-me",
                   {{"Background/Color", "#0000ff"}, {"Foreground/Opacity", 0}});
        const QPixmap changed = createThemePreview(path, fullHD);
        QVERIFY(changed.cacheKey() != first.cacheKey());
        QCOMPARE(QColor(changed.toImage().pixel(5, 30)), QColor(Qt::blue));
        QFile::remove(path);
    }
};

QTEST_MAIN(tst_themes)
#include "tst_themes.moc"
