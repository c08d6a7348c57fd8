/*
 * Tests the projectSettings singleton by saving its stored JSON form and reading values back. The
 * tests cover defaults checked against fixture files, escaping and number formatting, migration of
 * older stored maps on load, legacy pickled files, and the changed, replaced and
 * dictionaryInForceChanged signals. They also cover what the settings push outward: the
 * application's cursor flash time and the style's editor tab sheet. Every test shares one
 * instance, so init resets it before each test, and initTestCase pins the font, palette and
 * default flash time that the defaults are drawn from. The helpers parse save() back into JSON, so
 * checks are made against the stored form rather than the getters.
 */
#include "core/settings/projectSettings.h"
#include "ui/base/style.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// Reads one file from the settings folder under NARRIX_TEST_DATA. A missing fixture stops the
// whole run through qFatal instead of failing a single test, because every later comparison would
// be meaningless without it.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(NARRIX_TEST_DATA "/settings/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// The same instance serves every test, so anything a test sets carries into the next one until
// init resets it.
projectSettings *settings() { return projectSettings::instance(); }

// "viewSettings/Tree/iconSize" -> the nested value of the stored form;
// *present tells whether the last key exists.
QJsonValue lookup(const QString &path, bool *present)
{
    // The stored form is parsed again on each call, so the lookup always reflects what save()
    // writes now and never a cached copy.
    QJsonValue v = QJsonDocument::fromJson(settings()->save().toUtf8()).object();
    // Walks one key per path segment: "viewSettings/Tree/iconSize" goes from the root to
    // viewSettings, then Tree, then iconSize. If a middle key is absent, its value is undefined
    // and toObject gives an empty object, so every later step reports the key as absent.
    for (const QString &key : path.split(QLatin1Char('/'))) {
        const QJsonObject m = v.toObject();
        *present = m.contains(key);
        v = m.value(key);
    }
    return v;
}

QJsonValue stored(const QString &path)
{
    // For callers that need the value and not its presence. An absent key comes back as an
    // undefined QJsonValue.
    bool present = false;
    return lookup(path, &present);
}

QList<QVariant> limits()
{
    QList<QVariant> result;
    // One entry per rule, in rule order: the limit as a number, or the string "null" when the rule
    // has no limit. For example, {{100, 7}, {std::nullopt, 5}} gives {100, "null"}, which can be
    // compared with a single QCOMPARE.
    for (const revisionRule &r : settings()->revisionRules())
        result << (r.limit ? QVariant(*r.limit) : QVariant(QStringLiteral("null")));
    return result;
}

textEditorSettings withEditor(const std::function<void(textEditorSettings &)> &change)
{
    // Starts from the current editor settings, so the returned copy differs from them only in the
    // fields the change touches. A setTextEditor call given this copy therefore changes just those
    // fields.
    textEditorSettings editor = settings()->textEditor();
    change(editor);
    return editor;
}

// Reads the application-wide style hint, which the settings set from cursorNotBlinking.
int flashTime() { return QGuiApplication::styleHints()->cursorFlashTime(); }

} // namespace

// A change made through the typed setters.
using setter = std::function<void(projectSettings *)>;
// Registers the function type so it can be used as a QTest data column in the rows below.
Q_DECLARE_METATYPE(setter)

class tst_settings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test locations, so nothing is read from or written to
        // the user's own ones.
        QStandardPaths::setTestModeEnabled(true);
        // Pin what the defaults are drawn from, so the stored form is known.
        QGuiApplication::setFont(QFont(QStringLiteral("Narrix Sans"), 11));
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(QStringLiteral("#f8f8f2")));
        palette.setColor(QPalette::Text, QColor(QStringLiteral("#272822")));
        // The style colours are derived from this palette. Defaults such as the editor background
        // come from S::base(), so the palette must be fixed for default.json to match.
        S::derive(palette);
        // This is the flash time restored whenever the cursor blinks again, which is why the tests
        // below expect 530.
        settings()->setDefaultCursorFlashTime(530);
    }

    void init() { settings()->reset(); }

    void defaultStoredForm()
    {
        // Compared byte for byte, so any change to a default value, to key order or to whitespace
        // breaks this test until default.json is updated.
        QCOMPARE(settings()->save().toUtf8(), fixture(QStringLiteral("default.json")));
    }

    void resetRestoresDefaults()
    {
        // Changes three kinds of value (a plain string, a field of the editor map, and the
        // revision rules) so that reset is shown to restore each of them.
        settings()->setCorkStyle(QStringLiteral("old"));
        settings()->setTextEditor(withEditor([](textEditorSettings &e) { e.background.clear(); }));
        settings()->setRevisionRules({{10, 1}});
        settings()->reset();
        QCOMPARE(settings()->save().toUtf8(), fixture(QStringLiteral("default.json")));
    }

    void emptyEditorColoursTakeStyleColours()
    {
        settings()->setTextEditor(withEditor([](textEditorSettings &e) {
            e.background.clear();
            e.fontColor = QStringLiteral("#123456");
        }));
        // The spy starts after the setter, so it counts only what initDefaultValues emits.
        QSignalSpy changed(settings(), &projectSettings::changed);
        settings()->initDefaultValues();
        // The emptied background is filled from the style's base colour, while the non-empty
        // fontColor is left as stored. That is why exactly one signal, for "background", is
        // expected.
        QCOMPARE(settings()->textEditor().background, S::base());
        QCOMPARE(settings()->textEditor().fontColor, QStringLiteral("#123456"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(1).toString(), QStringLiteral("background"));
    }

    void textEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("accented") << QStringLiteral("R\u00eaverie") << QStringLiteral("\"R\\u00eaverie\"");
        QTest::newRow("beyond U+FFFF") << QString::fromUcs4(U"x\U0001F600") << QStringLiteral("\"x\\ud83d\\ude00\"");
        QTest::newRow("quotes and controls")
            << QStringLiteral("a\"b\\c\nd\te\x01") << QStringLiteral("\"a\\\"b\\\\c\\nd\\te\\u0001\"");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QStringLiteral("\"\\ufffd\"");
    }
    void textEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        settings()->setFullScreenTheme(text);
        const QString saved = settings()->save();
        QVERIFY2(saved.contains(QStringLiteral("\"fullScreenTheme\": ") + stored), qPrintable(saved));
        // Checks that the whole stored form stays within 7-bit ASCII, not just the theme value.
        for (QChar c : saved)
            QVERIFY(c.unicode() < 0x7f);

        settings()->reset();
        QVERIFY(settings()->load(saved.toUtf8()));
        // Reading back returns the text unchanged, except for a lone surrogate, which comes back
        // as U+FFFD because that is what was stored.
        const QString expected = text.contains(QChar(0xd800)) ? QString(QChar(0xfffd)) : text;
        QCOMPARE(settings()->fullScreenTheme(), expected);
    }

    void nonAsciiKeysSortByCodePoint()
    {
        // UTF-16 order would put U+1F600 (a surrogate pair) before U+FF21.
        settings()->setFullScreenOption(QString::fromUcs4(U"\U0001F600"), true);
        settings()->setFullScreenOption(QString(QChar(0xff21)), true);
        const QString saved = settings()->save();
        QVERIFY(saved.indexOf(QLatin1String("\\uff21")) < saved.indexOf(QLatin1String("\\ud83d")));
    }

    void numbers_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("stored");
        // Each number is written in a form that reads back to the same double. 60/7 needs 16
        // significant digits, 600.0 is written with no decimal point, and 1e-5 takes a two-digit
        // exponent.
        QTest::newRow("60/7") << 60.0 / 7 << QStringLiteral("8.571428571428571");
        QTest::newRow("a tenth") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("integral") << 600.0 << QStringLiteral("600");
        QTest::newRow("small") << 1e-5 << QStringLiteral("1e-05");
    }
    void numbers()
    {
        QFETCH(double, spacing);
        QFETCH(QString, stored);
        settings()->setRevisionRules({{600, spacing}});
        const QString saved = settings()->save();
        // The rule {600, spacing} is stored under the key "600" with the spacing as its value. The
        // trailing newline shows it is the last entry of its object.
        QVERIFY2(saved.contains(QStringLiteral("\"600\": %1\n").arg(stored)), qPrintable(saved));
        settings()->reset();
        QVERIFY(settings()->load(saved.toUtf8()));
        QCOMPARE(settings()->revisionRules().size(), 1);
        QVERIFY(settings()->revisionRules().first().spacing == spacing); // exactly, not fuzzily
    }

    void rulesRoundTrip()
    {
        // A plain round trip of the defaults: five rules with their limits in this order, the last
        // one without a limit.
        QVERIFY(settings()->load(settings()->save().toUtf8()));
        QCOMPARE(limits(), (QList<QVariant>{2592000LL, 3600LL, 600LL, 86400LL, QStringLiteral("null")}));
        QCOMPARE(settings()->revisionRules().last().spacing, 604800.0);
    }

    void rulesInStoredOrder()
    {
        // The keys are deliberately out of numeric order, and "abc" is not a number.
        const QByteArray json = R"({"revisions": {"keep": false, "rules": {"null": 1, "86400": 2, "abc": 3, "60": 4.5}}})";
        QVERIFY(settings()->load(json));
        // The unreadable limit is dropped; the rest keep their order.
        QCOMPARE(limits(), (QList<QVariant>{QStringLiteral("null"), 86400LL, 60LL}));
        // Order follows the stored text rather than sorting: "null" stays first and "60" stays
        // last, with its fractional spacing kept.
        QCOMPARE(settings()->revisionRules().last().spacing, 4.5);
        // The stored map holds what was read, and the rules.
        QCOMPARE(stored(QStringLiteral("revisions")).toObject().keys(),
                 (QStringList{QStringLiteral("keep"), QStringLiteral("rules")}));
        QVERIFY(!settings()->keepRevisions());
        // lastLoaded still holds all four raw rule entries, including the one that was dropped
        // from the rules.
        QCOMPARE(settings()->lastLoaded().value(QStringLiteral("revisions")).toMap().value(QStringLiteral("rules")).toMap().size(), 4);
    }

    void revisionsWithoutRulesKeepTheRules()
    {
        // A revisions map with no rules entry keeps the five default rules while still reading
        // smartremove.
        QVERIFY(settings()->load(R"({"revisions": {"keep": true, "smartremove": false}})"));
        QCOMPARE(settings()->revisionRules().size(), 5);
        QVERIFY(!settings()->smartRemove());
    }

    void migrations_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        // Each row loads its JSON into freshly reset settings, then looks up the path in the
        // stored form.
        QTest::addColumn<QVariant>("expected"); // invalid: the key must be absent

        QTest::newRow("no textEditor keeps defaults")
            << QByteArray(R"({"corkStyle": "old"})") << QStringLiteral("textEditor/maxWidth") << QVariant(600);
        QTest::newRow("old textEditor gets maxWidth")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/maxWidth")
            << QVariant(600);
        QTest::newRow("old textEditor gets focusMode")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/focusMode")
            << QVariant(false);
        // An older editor map gains only maxWidth and focusMode. Other default entries such as
        // lineSpacing are not added, so the stored map replaces the default editor map rather than
        // being merged into it.
        QTest::newRow("old textEditor is replaced whole")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/lineSpacing")
            << QVariant();
        // A stored zero is kept and not taken as missing.
        QTest::newRow("maxWidth 0 kept")
            << QByteArray(R"({"textEditor": {"maxWidth": 0}})") << QStringLiteral("textEditor/maxWidth") << QVariant(0);
        QTest::newRow("focusMode kept")
            << QByteArray(R"({"textEditor": {"focusMode": "sentence"}})") << QStringLiteral("textEditor/focusMode")
            << QVariant(QStringLiteral("sentence"));
        QTest::newRow("Tree without iconSize")
            << QByteArray(R"({"viewSettings": {"Tree": {"Icon": "POV"}, "Cork": {}, "Outline": {}}})")
            << QStringLiteral("viewSettings/Tree/iconSize") << QVariant(24);
        QTest::newRow("Tree iconSize kept")
            << QByteArray(R"({"viewSettings": {"Tree": {"iconSize": 32}}})") << QStringLiteral("viewSettings/Tree/iconSize")
            << QVariant(32);
        // Only Tree gets a default iconSize; a Cork map without Corner is left as it was read.
        QTest::newRow("Cork without Corner stays without")
            << QByteArray(R"({"viewSettings": {"Tree": {}, "Cork": {"Icon": "POV"}}})")
            << QStringLiteral("viewSettings/Cork/Corner") << QVariant();
        QTest::newRow("stored map replaces the default map")
            << QByteArray(R"({"frequencyAnalyzer": {"wordMin": 4}})") << QStringLiteral("frequencyAnalyzer/phraseMin")
            << QVariant();
        QTest::newRow("null dictionary")
            << QByteArray(R"({"dict": "en_US"})") << QStringLiteral("dict") << QVariant(QStringLiteral("en_US"));
        // A textEditor value that is not a map is ignored, and the default editor map stays in
        // place.
        QTest::newRow("textEditor that is not a map is ignored")
            << QByteArray(R"({"textEditor": 3})") << QStringLiteral("textEditor/maxWidth") << QVariant(600);
        QTest::newRow("unknown keys are not taken")
            << QByteArray(R"({"foo": 1})") << QStringLiteral("foo") << QVariant();
    }
    void migrations()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        QVERIFY(settings()->load(json));
        bool present = false;
        const QJsonValue v = lookup(path, &present);
        // An invalid expected value means the key must be absent; otherwise the value must match
        // exactly, compared as JSON.
        QCOMPARE(present, expected.isValid());
        if (expected.isValid())
            QCOMPARE(v, QJsonValue::fromVariant(expected));
    }

    void rawMapKept()
    {
        // "foo" is not taken into the stored form (see the last migrations row), but lastLoaded
        // keeps it exactly as read.
        QVERIFY(settings()->load(R"({"foo": [1, 2.5], "viewMode": "simple"})"));
        QCOMPARE(settings()->viewMode(), QStringLiteral("simple"));
        QCOMPARE(settings()->lastLoaded().value(QStringLiteral("foo")), QVariant(QVariantList{1, 2.5}));
        // lastLoaded holds only what the file contained, never the defaults that filled the gaps.
        QVERIFY(!settings()->lastLoaded().contains(QStringLiteral("corkStyle")));
    }

    void cursorFlash_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("expected");
        // The flash time is preset to 777, so a load without an editor map shows that it leaves
        // the flash time untouched.
        QTest::newRow("no textEditor: untouched") << QByteArray(R"({"corkStyle": "old"})") << 777;
        QTest::newRow("not blinking") << QByteArray(R"({"textEditor": {"cursorNotBlinking": true}})") << 0;
        QTest::newRow("blinking") << QByteArray(R"({"textEditor": {"cursorNotBlinking": false}})") << 530;
        // An editor map without cursorNotBlinking counts as blinking and restores the default 530.
        QTest::newRow("older editor map") << QByteArray(R"({"textEditor": {"font": "Serif"}})") << 530;
    }
    void cursorFlash()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        QGuiApplication::styleHints()->setCursorFlashTime(777);
        QVERIFY(settings()->load(json));
        QCOMPARE(flashTime(), expected);
    }

    void cursorBlinksAgainInTheNextProject()
    {
        // Unlike the first cursorFlash row, here a reset comes between the loads. The reset
        // restores blinking even though the next project's settings have no editor map.
        QVERIFY(settings()->load(R"({"textEditor": {"cursorNotBlinking": true}})"));
        QCOMPARE(flashTime(), 0);
        // Opening another project resets first; its settings have no editor map.
        settings()->reset();
        QVERIFY(settings()->load(R"({"corkStyle": "old"})"));
        QCOMPARE(flashTime(), 530);
    }

    void unparsableLeavesSettings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"corkStyle": "new", "viewMode": )");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("garbage") << QByteArray("\x80\x03}q\x00.", 6);
        QTest::newRow("invalid UTF-8") << QByteArray("{\"corkStyle\": \"\xff\"}");
        // 5000 nested arrays. A stored form this deep is refused as a whole rather than read.
        QTest::newRow("deep nesting") << QByteArray(R"({"corkStyle": )") + QByteArray(5000, '[') + QByteArray(5000, ']')
                + QByteArray("}");
    }
    void unparsableLeavesSettings()
    {
        QFETCH(QByteArray, text);
        settings()->setCorkStyle(QStringLiteral("old"));
        settings()->setRevisionRules({{1, 2}});
        // A successful load first, so lastLoaded holds "foo" and the check below can show that a
        // failed load does not clear it.
        QVERIFY(settings()->load(R"({"foo": 1})"));
        const QString before = settings()->save();
        QVERIFY(!settings()->load(text));
        // The failed load leaves both the values set through the setters and the stored form
        // untouched.
        QCOMPARE(settings()->save(), before);
        QVERIFY(settings()->lastLoaded().contains(QStringLiteral("foo")));
    }

    void pickledSettings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("protocol 2") << QStringLiteral("legacy_protocol2.pickle");
        QTest::newRow("protocol 3") << QStringLiteral("legacy_protocol3.pickle");
        QTest::newRow("protocol 4") << QStringLiteral("legacy_protocol4.pickle");
    }
    // All three pickle protocols must give the same settings.
    void pickledSettings()
    {
        QFETCH(QString, file);
        QVERIFY(settings()->loadPickledFile(QStringLiteral(NARRIX_TEST_DATA "/settings/") + file));
        QCOMPARE(settings()->outlineColumns(), (QList<int>{0, 5, 8, 9, 11, 12, 13, 7}));
        QCOMPARE(settings()->fullScreenTheme(), QStringLiteral("R\u00eaverie \u00e9toil\u00e9e"));
        // The pickled dictionary is read as a JSON null in the stored form.
        QVERIFY(stored(QStringLiteral("dict")).isNull());
        QCOMPARE(settings()->saveToZip(), false);
        QCOMPARE(settings()->openIndexes(),
                 QVariant(QVariantList{QVariant(), QVariantList{QStringLiteral("3"), QStringLiteral("7")}, QVariant()}));
        QCOMPARE(settings()->treeIconSize(), 24);
        QCOMPARE(settings()->colouring(projectSettings::view::tree, projectSettings::viewPart::icon),
                 QStringLiteral("POV"));
        // Preset to true so the test passes only if lookup reports the Cork key as absent.
        bool corner = true;
        lookup(QStringLiteral("viewSettings/Cork/Corner"), &corner);
        QVERIFY(!corner);
        QCOMPARE(settings()->textEditor().maxWidth, 600);
        QCOMPARE(settings()->textEditor().lineSpacing, 150);
        QCOMPARE(limits(), (QList<QVariant>{600LL, 3600LL, 86400LL, 2592000LL, QStringLiteral("null")}));
        // Compared exactly, like the JSON numbers test, so no precision may be lost in the pickle
        // reader.
        QVERIFY(settings()->revisionRules().first().spacing == 60.0 / 7);
        QVERIFY(!settings()->smartRemove());
        // 1 << 40 does not fit in 32 bits, so this checks that large integers are kept as 64-bit
        // values.
        QCOMPARE(settings()->lastLoaded().value(QStringLiteral("extra")).toMap().value(QStringLiteral("big")),
                 QVariant(qlonglong(1) << 40));

        // What was read survives the stored form.
        const QString saved = settings()->save();
        settings()->reset();
        QVERIFY(settings()->load(saved.toUtf8()));
        // Saving, resetting, loading and saving again must produce identical text, so nothing read
        // from the pickle is lost in the stored form.
        QCOMPARE(settings()->save(), saved);
    }

    void pickledFailuresLeaveSettings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("garbage") << QByteArray("not a pickle at all");
        QTest::newRow("unknown global") << fixture(QStringLiteral("unknown_global.pickle"));
        // The first 700 bytes of a readable fixture, so the reader fails partway through a valid
        // file.
        QTest::newRow("truncated") << fixture(QStringLiteral("legacy_protocol3.pickle")).left(700);
        QTest::newRow("not a map") << QByteArray("\x80\x02]q\x00.", 6);
    }
    void pickledFailuresLeaveSettings()
    {
        QFETCH(QByteArray, data);
        settings()->setCorkStyle(QStringLiteral("old"));
        const QString before = settings()->save();
        // The failed load must not change anything already set, including the card style set
        // above.
        QVERIFY(!settings()->loadPickled(data));
        QCOMPARE(settings()->save(), before);
    }

    void missingPickledFile()
    {
        const QString before = settings()->save();
        // A path that does not exist fails like unreadable data and leaves the settings as they
        // were.
        QVERIFY(!settings()->loadPickledFile(QStringLiteral(NARRIX_TEST_DATA "/settings/no such file.pickle")));
        QCOMPARE(settings()->save(), before);
    }

    // The revision entries and the rules share one stored map.
    void revisionsStoredTogether()
    {
        settings()->setKeepRevisions(false);
        // A rule with no limit is stored under the key "null". smartremove keeps its default of
        // true, which is why it also appears in the expected map.
        settings()->setRevisionRules({{100, 7}, {std::nullopt, 5}});
        QCOMPARE(stored(QStringLiteral("revisions")),
                 QJsonValue(QJsonObject{{"keep", false},
                                        {"smartremove", true},
                                        {"rules", QJsonObject{{"100", 7}, {"null", 5}}}}));
    }

    // A revisions map stored without "keep" keeps them: no earlier version
    // is dropped for an entry missing.
    void revisionsKeptWithoutTheEntry()
    {
        QVERIFY(settings()->load(R"({"revisions": {"smartremove": true}})"));
        QVERIFY(settings()->keepRevisions());
        QVERIFY(settings()->smartRemove());
    }

    // Each setter announces the key it changed (and the entry of a key
    // holding a map) once the value is stored; given the value the setting
    // holds, it announces nothing.
    void settersAnnounceTheirKey_data()
    {
        using key = projectSettings::key;
        using view = projectSettings::view;
        using part = projectSettings::viewPart;
        QTest::addColumn<setter>("change");
        QTest::addColumn<projectSettings::key>("key");
        QTest::addColumn<QString>("entry");
        // The entry defaults to empty for keys that do not hold a map, and each row expects that
        // empty string.
        const auto row = [](const char *name, setter change, key k, const char *entry = "") {
            QTest::newRow(name) << change << k << QString::fromLatin1(entry);
        };
        row("colouring", [](projectSettings *s) { s->setColouring(view::cork, part::border, "POV"); }, key::viewSettings,
            "Cork/Border");
        row("tree folder info", [](projectSettings *s) { s->setTreeFolderInfo("WC"); }, key::viewSettings,
            "Tree/InfoFolder");
        row("tree text info", [](projectSettings *s) { s->setTreeTextInfo("Summary"); }, key::viewSettings,
            "Tree/InfoText");
        row("tree icon size", [](projectSettings *s) { s->setTreeIconSize(48); }, key::viewSettings, "Tree/iconSize");
        row("full-screen option", [](projectSettings *s) { s->setFullScreenOption("bottom-clock", false); },
            key::fullscreenSettings, "bottom-clock");
        row("dictionary", [](projectSettings *s) { s->setDictionary("Alpha:en"); }, key::dict);
        row("spell check", [](projectSettings *s) { s->setSpellcheck(false); }, key::spellcheck);
        row("card size", [](projectSettings *s) { s->setCorkSizeFactor(150); }, key::corkSizeFactor);
        row("folder view", [](projectSettings *s) { s->setFolderView("outline"); }, key::folderView);
        row("last tab", [](projectSettings *s) { s->setLastTab(4); }, key::lastTab);
        row("open tabs", [](projectSettings *s) { s->setOpenIndexes(QVariantList{0, QVariantList{"3"}}); },
            key::openIndexes);
        row("auto save", [](projectSettings *s) { s->setAutoSave(true); }, key::autoSave);
        row("auto save delay", [](projectSettings *s) { s->setAutoSaveDelay(9); }, key::autoSaveDelay);
        row("save on quit", [](projectSettings *s) { s->setSaveOnQuit(false); }, key::saveOnQuit);
        row("pause save", [](projectSettings *s) { s->setAutoSaveNoChanges(false); }, key::autoSaveNoChanges);
        row("pause", [](projectSettings *s) { s->setAutoSaveNoChangesDelay(30); }, key::autoSaveNoChangesDelay);
        row("outline columns", [](projectSettings *s) { s->setOutlineColumns({0, 11}); }, key::outlineViewColumns);
        row("card background colour", [](projectSettings *s) { s->setCorkBackgroundColor("#000000"); },
            key::corkBackground, "color");
        row("card background picture", [](projectSettings *s) { s->setCorkBackgroundImage("paper.png"); },
            key::corkBackground, "image");
        row("card style", [](projectSettings *s) { s->setCorkStyle("old"); }, key::corkStyle);
        row("full-screen theme", [](projectSettings *s) { s->setFullScreenTheme("dusk"); }, key::fullScreenTheme);
        row("text type", [](projectSettings *s) { s->setDefaultTextType("txt"); }, key::defaultTextType);
        row("editor font",
            [](projectSettings *s) { s->setTextEditor(withEditor([](textEditorSettings &e) { e.font = "Serif,30"; })); },
            key::textEditor, "font");
        row("focus mode",
            [](projectSettings *s) { s->setTextEditor(withEditor([](textEditorSettings &e) { e.focusMode = "line"; })); },
            key::textEditor, "focusMode");
        row("no width limit",
            [](projectSettings *s) { s->setTextEditor(withEditor([](textEditorSettings &e) { e.maxWidth = 0; })); },
            key::textEditor, "maxWidth");
        row("keep revisions", [](projectSettings *s) { s->setKeepRevisions(false); }, key::revisions, "keep");
        row("smart remove", [](projectSettings *s) { s->setSmartRemove(false); }, key::revisions, "smartremove");
        row("revision rules", [](projectSettings *s) { s->setRevisionRules({{60, 1}}); }, key::revisions, "rules");
        row("frequency analyzer",
            [](projectSettings *s) {
                frequencySettings f = s->frequencyAnalyzer();
                f.wordMin = 4;
                s->setFrequencyAnalyzer(f);
            },
            key::frequencyAnalyzer, "wordMin");
        row("view mode", [](projectSettings *s) { s->setViewMode("simple"); }, key::viewMode);
        row("save to zip", [](projectSettings *s) { s->setSaveToZip(false); }, key::saveToZip);
        row("delete warning", [](projectSettings *s) { s->setDontShowDeleteWarning(true); }, key::dontShowDeleteWarning);
    }
    void settersAnnounceTheirKey()
    {
        QFETCH(setter, change);
        QFETCH(projectSettings::key, key);
        QFETCH(QString, entry);
        const QString before = settings()->save();
        QString seen;
        // Connected before the spies so it runs during the emission. What it records proves that
        // listeners read the new value, not the old one.
        const QMetaObject::Connection listener =
            connect(settings(), &projectSettings::changed, this, [&seen] { seen = settings()->save(); });
        QSignalSpy changed(settings(), &projectSettings::changed);
        QSignalSpy replaced(settings(), &projectSettings::replaced);
        change(settings());
        disconnect(listener);
        // Exactly one signal, carrying the key and the changed entry.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<projectSettings::key>(), key);
        QCOMPARE(changed.first().at(1).toString(), entry);
        // A listener reads the new value.
        QVERIFY(settings()->save() != before);
        QCOMPARE(seen, settings()->save());

        changed.clear();
        // Applying the same change a second time is a no-op, so it must emit neither signal.
        change(settings());
        QVERIFY(changed.isEmpty());
        QVERIFY(replaced.isEmpty());
    }

    // Each entry of the editor that changes is announced.
    void everyEditorEntryAnnounced()
    {
        QSignalSpy changed(settings(), &projectSettings::changed);
        // Two editor fields changed in a single setTextEditor call.
        settings()->setTextEditor(withEditor([](textEditorSettings &e) {
            e.background = QStringLiteral("#010203");
            e.fontColor = QStringLiteral("#040506");
        }));
        QStringList entries;
        for (const QList<QVariant> &signal : changed)
            entries << signal.at(1).toString();
        // One signal per changed field, in this order; unchanged editor fields are not announced.
        QCOMPARE(entries, (QStringList{QStringLiteral("background"), QStringLiteral("fontColor")}));
    }

    // Loading and reset replace the whole set: one signal for all, none for
    // each value; a stored form that cannot be read replaces nothing.
    void wholeSetReplaced_data()
    {
        QTest::addColumn<setter>("replace");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("reset") << setter([](projectSettings *s) { s->reset(); }) << true;
        QTest::newRow("stored form")
            << setter([](projectSettings *s) { QVERIFY(s->load(R"({"corkStyle": "old", "spellcheck": true})")); }) << true;
        QTest::newRow("pickled form") << setter([](projectSettings *s) {
            QVERIFY(s->loadPickledFile(QStringLiteral(NARRIX_TEST_DATA "/settings/legacy_protocol3.pickle")));
        }) << true;
        QTest::newRow("unreadable") << setter([](projectSettings *s) { QVERIFY(!s->load("[1, 2")); }) << false;
    }
    void wholeSetReplaced()
    {
        QFETCH(setter, replace);
        QFETCH(bool, replaces);
        QSignalSpy changed(settings(), &projectSettings::changed);
        QSignalSpy replaced(settings(), &projectSettings::replaced);
        // A whole-set replacement emits replaced once and never changed. An unreadable stored form
        // emits neither signal.
        replace(settings());
        QCOMPARE(replaced.size(), replaces ? 1 : 0);
        QVERIFY(changed.isEmpty());
    }

    // The dictionary editors use: the project's, unless the window put
    // another in its place for the session.
    void dictionaryInForce()
    {
        // The signal carries the name now in force each time that name changes.
        QSignalSpy inForce(settings(), &projectSettings::dictionaryInForceChanged);
        settings()->setDictionary(QStringLiteral("Alpha:en"));
        settings()->setSessionDictionary(QStringLiteral("Alpha:fr"));
        // While a session dictionary is set, changing the project's dictionary does not change the
        // one in force, so no signal is emitted.
        settings()->setDictionary(QStringLiteral("Beta:de")); // the session's stays in force
        QCOMPARE(settings()->dictionaryInForce(), QStringLiteral("Alpha:fr"));
        // Clearing the session dictionary brings the project's "Beta:de" back into force. Reset
        // then clears it, which gives the fourth signal: an empty name.
        settings()->setSessionDictionary(QString());
        settings()->reset();
        QStringList names;
        for (const QList<QVariant> &signal : inForce)
            names << signal.at(0).toString();
        QCOMPARE(names, (QStringList{QStringLiteral("Alpha:en"), QStringLiteral("Alpha:fr"), QStringLiteral("Beta:de"),
                                     QString()}));
    }

    void blinkingChangesAtOnce()
    {
        // Each setTextEditor call sets the flash time at once: 0 while the cursor does not blink,
        // and the pinned 530 otherwise.
        settings()->setTextEditor(withEditor([](textEditorSettings &e) { e.cursorNotBlinking = true; }));
        QCOMPARE(flashTime(), 0);
        settings()->setTextEditor(withEditor([](textEditorSettings &e) { e.cursorNotBlinking = false; }));
        QCOMPARE(flashTime(), 530);
    }

    void tabSheetFollowsEditorColours()
    {
        settings()->setTextEditor(withEditor([](textEditorSettings &e) { e.background = QStringLiteral("#abcdef"); }));
        // The no-argument form must equal the explicit form built from the current settings: not
        // transparent, the editor background and the style's text colour.
        QCOMPARE(S::mainEditorTabSS(), S::mainEditorTabSS(false, QStringLiteral("#abcdef"), S::text()));
        QVERIFY(S::mainEditorTabSS().contains(QLatin1String("#abcdef")));
        settings()->setTextEditor(withEditor([](textEditorSettings &e) { e.backgroundTransparent = true; }));
        // A transparent background passes empty colours, so the editor colour no longer appears in
        // the sheet.
        QCOMPARE(S::mainEditorTabSS(), S::mainEditorTabSS(true, QString(), QString()));
    }
};

// QTEST_MAIN creates the application object that the style hints and font rely on. The moc include
// is needed because the test class is declared in this file.
QTEST_MAIN(tst_settings)
#include "tst_settings.moc"
