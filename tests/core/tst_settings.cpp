#include "core/settings/projectSettings.h"
#include "ui/base/style.h"

#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtTest>

#include <cmath>

namespace {

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(NARRIX_TEST_DATA "/settings/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// "viewSettings/Tree/iconSize" -> the nested value; *present tells whether the last key exists.
QVariant lookup(const QString &path, bool *present)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QVariant v = settings::value(parts.first());
    *present = v.isValid();
    for (int i = 1; i < parts.size(); ++i) {
        const QVariantMap m = v.toMap();
        *present = m.contains(parts.at(i));
        v = m.value(parts.at(i));
    }
    return v;
}

QList<QVariant> limits()
{
    QList<QVariant> result;
    for (const settings::revisionRule &r : settings::revisionRules())
        result << (r.limit ? QVariant(*r.limit) : QVariant(QStringLiteral("null")));
    return result;
}

int flashTime() { return QGuiApplication::styleHints()->cursorFlashTime(); }

} // namespace

class tst_settings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Pin what the defaults are drawn from, so the stored form is known.
        QGuiApplication::setFont(QFont(QStringLiteral("Narrix Sans"), 11));
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(QStringLiteral("#f8f8f2")));
        palette.setColor(QPalette::Text, QColor(QStringLiteral("#272822")));
        S::derive(palette);
        settings::setDefaultCursorFlashTime(530);
    }

    void init() { settings::reset(); }

    void defaultStoredForm()
    {
        QCOMPARE(settings::save().toUtf8(), fixture(QStringLiteral("default.json")));
    }

    void resetRestoresDefaults()
    {
        settings::setValue(QStringLiteral("corkStyle"), QStringLiteral("old"));
        settings::setValue(QStringLiteral("textEditor"), QStringLiteral("background"), QString());
        settings::setRevisionRules({{10, 1}});
        settings::reset();
        QCOMPARE(settings::save().toUtf8(), fixture(QStringLiteral("default.json")));
    }

    void emptyEditorColoursTakeStyleColours()
    {
        settings::setValue(QStringLiteral("textEditor"), QStringLiteral("background"), QString());
        settings::setValue(QStringLiteral("textEditor"), QStringLiteral("fontColor"), QStringLiteral("#123456"));
        settings::initDefaultValues();
        QCOMPARE(settings::value(QStringLiteral("textEditor"), QStringLiteral("background")).toString(), S::base());
        QCOMPARE(settings::value(QStringLiteral("textEditor"), QStringLiteral("fontColor")).toString(),
                 QStringLiteral("#123456"));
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
        settings::setValue(QStringLiteral("fullScreenTheme"), text);
        const QString saved = settings::save();
        QVERIFY2(saved.contains(QStringLiteral("\"fullScreenTheme\": ") + stored), qPrintable(saved));
        for (QChar c : saved)
            QVERIFY(c.unicode() < 0x7f);

        settings::reset();
        QVERIFY(settings::load(saved.toUtf8()));
        const QString expected = text.contains(QChar(0xd800)) ? QString(QChar(0xfffd)) : text;
        QCOMPARE(settings::value(QStringLiteral("fullScreenTheme")).toString(), expected);
    }

    void nonAsciiKeysSortByCodePoint()
    {
        // UTF-16 order would put U+1F600 (a surrogate pair) before U+FF21.
        settings::setValue(QStringLiteral("fullscreenSettings"),
                           QVariantMap{{QString::fromUcs4(U"\U0001F600"), true}, {QString(QChar(0xff21)), true}});
        const QString saved = settings::save();
        QVERIFY(saved.indexOf(QLatin1String("\\uff21")) < saved.indexOf(QLatin1String("\\ud83d")));
    }

    void numbers_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("stored");
        QTest::newRow("60/7") << 60.0 / 7 << QStringLiteral("8.571428571428571");
        QTest::newRow("a tenth") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("integral") << 600.0 << QStringLiteral("600");
        QTest::newRow("small") << 1e-5 << QStringLiteral("1e-05");
    }
    void numbers()
    {
        QFETCH(double, spacing);
        QFETCH(QString, stored);
        settings::setRevisionRules({{600, spacing}});
        const QString saved = settings::save();
        QVERIFY2(saved.contains(QStringLiteral("\"600\": %1\n").arg(stored)), qPrintable(saved));
        settings::reset();
        QVERIFY(settings::load(saved.toUtf8()));
        QCOMPARE(settings::revisionRules().size(), 1);
        QVERIFY(settings::revisionRules().first().spacing == spacing); // exactly, not fuzzily
    }

    void rulesRoundTrip()
    {
        QVERIFY(settings::load(settings::save().toUtf8()));
        QCOMPARE(limits(), (QList<QVariant>{2592000LL, 3600LL, 600LL, 86400LL, QStringLiteral("null")}));
        QCOMPARE(settings::revisionRules().last().spacing, 604800.0);
    }

    void rulesInStoredOrder()
    {
        const QByteArray json = R"({"revisions": {"keep": false, "rules": {"null": 1, "86400": 2, "abc": 3, "60": 4.5}}})";
        QVERIFY(settings::load(json));
        // The unreadable limit is dropped; the rest keep their order.
        QCOMPARE(limits(), (QList<QVariant>{QStringLiteral("null"), 86400LL, 60LL}));
        QCOMPARE(settings::revisionRules().last().spacing, 4.5);
        QCOMPARE(settings::value(QStringLiteral("revisions")).toMap(),
                 (QVariantMap{{QStringLiteral("keep"), false}}));
        QCOMPARE(settings::lastLoaded().value(QStringLiteral("revisions")).toMap().value(QStringLiteral("rules")).toMap().size(), 4);
    }

    void revisionsWithoutRulesKeepTheRules()
    {
        QVERIFY(settings::load(R"({"revisions": {"keep": true, "smartremove": false}})"));
        QCOMPARE(settings::revisionRules().size(), 5);
        QCOMPARE(settings::value(QStringLiteral("revisions"), QStringLiteral("smartremove")), QVariant(false));
    }

    void migrations_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("expected"); // invalid: the key must be absent

        QTest::newRow("no textEditor keeps defaults")
            << QByteArray(R"({"corkStyle": "old"})") << QStringLiteral("textEditor/maxWidth") << QVariant(600);
        QTest::newRow("old textEditor gets maxWidth")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/maxWidth")
            << QVariant(600);
        QTest::newRow("old textEditor gets focusMode")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/focusMode")
            << QVariant(false);
        QTest::newRow("old textEditor is replaced whole")
            << QByteArray(R"({"textEditor": {"font": "Serif,12"}})") << QStringLiteral("textEditor/lineSpacing")
            << QVariant();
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
        QTest::newRow("Cork without Corner stays without")
            << QByteArray(R"({"viewSettings": {"Tree": {}, "Cork": {"Icon": "POV"}}})")
            << QStringLiteral("viewSettings/Cork/Corner") << QVariant();
        QTest::newRow("stored map replaces the default map")
            << QByteArray(R"({"frequencyAnalyzer": {"wordMin": 4}})") << QStringLiteral("frequencyAnalyzer/phraseMin")
            << QVariant();
        QTest::newRow("null dictionary")
            << QByteArray(R"({"dict": "en_US"})") << QStringLiteral("dict") << QVariant(QStringLiteral("en_US"));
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
        QVERIFY(settings::load(json));
        bool present = false;
        const QVariant v = lookup(path, &present);
        QCOMPARE(present, expected.isValid());
        if (expected.isValid())
            QCOMPARE(v, expected);
    }

    void rawMapKept()
    {
        QVERIFY(settings::load(R"({"foo": [1, 2.5], "viewMode": "simple"})"));
        QCOMPARE(settings::value(QStringLiteral("viewMode")).toString(), QStringLiteral("simple"));
        QCOMPARE(settings::lastLoaded().value(QStringLiteral("foo")), QVariant(QVariantList{1, 2.5}));
        QVERIFY(!settings::lastLoaded().contains(QStringLiteral("corkStyle")));
    }

    void cursorFlash_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("expected");
        QTest::newRow("no textEditor: untouched") << QByteArray(R"({"corkStyle": "old"})") << 777;
        QTest::newRow("not blinking") << QByteArray(R"({"textEditor": {"cursorNotBlinking": true}})") << 0;
        QTest::newRow("blinking") << QByteArray(R"({"textEditor": {"cursorNotBlinking": false}})") << 530;
        QTest::newRow("older editor map") << QByteArray(R"({"textEditor": {"font": "Serif"}})") << 530;
    }
    void cursorFlash()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        QGuiApplication::styleHints()->setCursorFlashTime(777);
        QVERIFY(settings::load(json));
        QCOMPARE(flashTime(), expected);
    }

    void cursorBlinksAgainInTheNextProject()
    {
        QVERIFY(settings::load(R"({"textEditor": {"cursorNotBlinking": true}})"));
        QCOMPARE(flashTime(), 0);
        // Opening another project resets first; its settings have no editor map.
        settings::reset();
        QVERIFY(settings::load(R"({"corkStyle": "old"})"));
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
        QTest::newRow("deep nesting") << QByteArray(R"({"corkStyle": )") + QByteArray(5000, '[') + QByteArray(5000, ']')
                + QByteArray("}");
    }
    void unparsableLeavesSettings()
    {
        QFETCH(QByteArray, text);
        settings::setValue(QStringLiteral("corkStyle"), QStringLiteral("old"));
        settings::setRevisionRules({{1, 2}});
        QVERIFY(settings::load(R"({"foo": 1})"));
        const QString before = settings::save();
        QVERIFY(!settings::load(text));
        QCOMPARE(settings::save(), before);
        QVERIFY(settings::lastLoaded().contains(QStringLiteral("foo")));
    }

    void pickledSettings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("protocol 2") << QStringLiteral("legacy_protocol2.pickle");
        QTest::newRow("protocol 3") << QStringLiteral("legacy_protocol3.pickle");
        QTest::newRow("protocol 4") << QStringLiteral("legacy_protocol4.pickle");
    }
    void pickledSettings()
    {
        QFETCH(QString, file);
        QVERIFY(settings::loadPickledFile(QStringLiteral(NARRIX_TEST_DATA "/settings/") + file));
        QCOMPARE(settings::value(QStringLiteral("outlineViewColumns")), QVariant(QVariantList{0, 5, 8, 9, 11, 12, 13, 7}));
        QCOMPARE(settings::value(QStringLiteral("fullScreenTheme")).toString(), QStringLiteral("R\u00eaverie \u00e9toil\u00e9e"));
        QCOMPARE(settings::value(QStringLiteral("dict")), QVariant());
        QCOMPARE(settings::value(QStringLiteral("saveToZip")), QVariant(false));
        QCOMPARE(settings::value(QStringLiteral("openIndexes")),
                 QVariant(QVariantList{QVariant(), QVariantList{QStringLiteral("3"), QStringLiteral("7")}, QVariant()}));
        QCOMPARE(settings::viewSetting(QStringLiteral("Tree"), QStringLiteral("iconSize")), QVariant(24));
        QCOMPARE(settings::viewSetting(QStringLiteral("Tree"), QStringLiteral("Icon")), QVariant(QStringLiteral("POV")));
        QVERIFY(!settings::value(QStringLiteral("viewSettings")).toMap().value(QStringLiteral("Cork")).toMap()
                     .contains(QStringLiteral("Corner")));
        QCOMPARE(settings::value(QStringLiteral("textEditor"), QStringLiteral("maxWidth")), QVariant(600));
        QCOMPARE(settings::value(QStringLiteral("textEditor"), QStringLiteral("lineSpacing")), QVariant(150));
        QCOMPARE(limits(), (QList<QVariant>{600LL, 3600LL, 86400LL, 2592000LL, QStringLiteral("null")}));
        QVERIFY(settings::revisionRules().first().spacing == 60.0 / 7);
        QCOMPARE(settings::value(QStringLiteral("revisions"), QStringLiteral("smartremove")), QVariant(false));
        QCOMPARE(settings::lastLoaded().value(QStringLiteral("extra")).toMap().value(QStringLiteral("big")),
                 QVariant(qlonglong(1) << 40));

        // What was read survives the stored form.
        const QString saved = settings::save();
        settings::reset();
        QVERIFY(settings::load(saved.toUtf8()));
        QCOMPARE(settings::save(), saved);
    }

    void pickledFailuresLeaveSettings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("garbage") << QByteArray("not a pickle at all");
        QTest::newRow("unknown global") << fixture(QStringLiteral("unknown_global.pickle"));
        QTest::newRow("truncated") << fixture(QStringLiteral("legacy_protocol3.pickle")).left(700);
        QTest::newRow("not a map") << QByteArray("\x80\x02]q\x00.", 6);
    }
    void pickledFailuresLeaveSettings()
    {
        QFETCH(QByteArray, data);
        settings::setValue(QStringLiteral("corkStyle"), QStringLiteral("old"));
        const QString before = settings::save();
        QVERIFY(!settings::loadPickled(data));
        QCOMPARE(settings::save(), before);
    }

    void missingPickledFile()
    {
        const QString before = settings::save();
        QVERIFY(!settings::loadPickledFile(QStringLiteral(NARRIX_TEST_DATA "/settings/no such file.pickle")));
        QCOMPARE(settings::save(), before);
    }

    void revisionsSetAsAMap()
    {
        settings::setValue(QStringLiteral("revisions"),
                           QVariantMap{{QStringLiteral("keep"), false},
                                       {QStringLiteral("rules"), QVariantMap{{QStringLiteral("null"), 5},
                                                                             {QStringLiteral("100"), 7}}}});
        QCOMPARE(limits(), (QList<QVariant>{100LL, QStringLiteral("null")}));
        QVERIFY(!settings::value(QStringLiteral("revisions")).toMap().contains(QStringLiteral("rules")));
    }

    void tabSheetFollowsEditorColours()
    {
        settings::setValue(QStringLiteral("textEditor"), QStringLiteral("background"), QStringLiteral("#abcdef"));
        QCOMPARE(S::mainEditorTabSS(), S::mainEditorTabSS(false, QStringLiteral("#abcdef"), S::text()));
        QVERIFY(S::mainEditorTabSS().contains(QLatin1String("#abcdef")));
        settings::setValue(QStringLiteral("textEditor"), QStringLiteral("backgroundTransparent"), true);
        QCOMPARE(S::mainEditorTabSS(), S::mainEditorTabSS(true, QString(), QString()));
    }
};

QTEST_MAIN(tst_settings)
#include "tst_settings.moc"
