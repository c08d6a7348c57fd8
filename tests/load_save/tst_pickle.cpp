/*
 * Checks pickleReader against settings fixtures and against small hand-built byte strings. Each
 * case reads bytes into a QVariant and then checks one of three things: the resulting values, the
 * pickleDict structure (item order and the ordered flag), or, for bad input, that reading fails
 * with a message containing a given phrase. The helpers in the anonymous namespace load fixtures,
 * build little-endian length fields and length-prefixed text opcodes, and unwrap dictionaries.
 * smallForms compares through toPlain, while legacySettings and orderKeptFromPairs inspect
 * pickleDict directly. Two sweeps over the fixtures check that every prefix is refused and that
 * byte corruption never crashes the reader.
 */
#include "core/settings/pickleReader.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {

// Loads a file from the settings folder under NARRIX_TEST_DATA. A missing fixture stops the whole
// run through qFatal, so an absent file can never pass as an input the reader happened to reject.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(NARRIX_TEST_DATA "/settings/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Little pieces to write opcodes with.
// The whole literal, NUL bytes included.
template <size_t N> QByteArray raw(const char (&s)[N]) { return QByteArray(s, int(N - 1)); }
// Writes v least significant byte first, as the binary length and integer fields expect; for
// example le32(quint32(-5)) gives fb ff ff ff.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// Eight-byte counterpart of le32, used for the frame length and for the eight-byte text length.
QByteArray le64(quint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// Builds a text opcode: the letter X, the byte count as four little-endian bytes, then the UTF-8
// bytes. The count is in bytes, not characters, so unicode("POV") is 1 + 4 + 3 = 8 bytes.
QByteArray unicode(const QByteArray &utf8) { return "X" + le32(quint32(utf8.size())) + utf8; }
// Two-byte protocol headers that open the hand-built inputs, one for protocol 2 and one for
// protocol 4.
const QByteArray proto2 = raw("\x80\x02");
const QByteArray proto4 = raw("\x80\x04");

// Gives each case the value and the success flag in one expression; v starts invalid, and on
// failure the reader leaves it so.
QVariant read(const QByteArray &data, bool *ok, QString *error = nullptr)
{
    QVariant v;
    *ok = pickleReader::read(data, &v, error);
    return v;
}

// Unwrapping aborts on a non-dict, so the item checks that follow never run against an empty
// pickleDict.
pickleDict dictOf(const QVariant &v)
{
    if (!pickleReader::isDict(v))
        qFatal("not a dict");
    return v.value<pickleDict>();
}

// Keeps the stored order, so comparisons check key order as well as the key set.
QVariantList keysOf(const pickleDict &d)
{
    QVariantList keys;
    for (const auto &item : d.items)
        keys << item.first;
    return keys;
}

} // namespace

class tst_pickle : public QObject
{
    Q_OBJECT

private slots:
    // The same settings saved under three protocols must all read to identical values.
    void legacySettings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("protocol 2") << QStringLiteral("legacy_protocol2.pickle");
        QTest::newRow("protocol 3") << QStringLiteral("legacy_protocol3.pickle");
        QTest::newRow("protocol 4") << QStringLiteral("legacy_protocol4.pickle");
    }
    void legacySettings()
    {
        QFETCH(QString, file);
        bool ok = false;
        QString error;
        const pickleDict root = dictOf(read(fixture(file), &ok, &error));
        QVERIFY2(ok, qPrintable(error));
        // The top-level mapping is plain, so ordered is false; the rules mapping below is ordered
        // and carries true.
        QVERIFY(!root.ordered);
        QCOMPARE(root.items.size(), 24);
        QCOMPARE(root.items.first().first, QVariant(QStringLiteral("viewSettings")));

        QCOMPARE(root.value(QStringLiteral("outlineViewColumns")), QVariant(QVariantList{0, 5, 8, 9, 11, 12, 13, 7}));
        QCOMPARE(root.value(QStringLiteral("fullScreenTheme")), QVariant(QStringLiteral("R\u00eaverie \u00e9toil\u00e9e")));
        QVERIFY(root.contains(QStringLiteral("dict")));
        // A key whose value is None is present, yet its value compares equal to an invalid
        // QVariant.
        QCOMPARE(root.value(QStringLiteral("dict")), QVariant());

        const pickleDict rules = dictOf(dictOf(root.value(QStringLiteral("revisions"))).value(QStringLiteral("rules")));
        QVERIFY(rules.ordered);
        // Keys stay in written order, mixing integers and a None key, rather than being sorted.
        QCOMPARE(keysOf(rules), (QVariantList{600, 3600, 86400, 2592000, QVariant()}));
        // Exact equality, not fuzzy compare: the double must come through bit for bit.
        QVERIFY(rules.items.first().second.toDouble() == 60.0 / 7);
        QCOMPARE(rules.items.last().second, QVariant(604800));

        // A list shared by two places is read whole in both: the second place
        // refers back to the object that was memoised while still empty.
        const QVariantList shared{QStringLiteral("3"), QStringLiteral("7")};
        const pickleDict extra = dictOf(root.value(QStringLiteral("extra")));
        QCOMPARE(extra.value(QStringLiteral("shared")), QVariant(shared));
        QCOMPARE(root.value(QStringLiteral("openIndexes")).toList().at(1), QVariant(shared));
        // 1 << 40 does not fit 32 bits, so this checks that the wide integer form is read in full.
        QCOMPARE(extra.value(QStringLiteral("big")), QVariant(qlonglong(1) << 40));
        QCOMPARE(extra.value(QStringLiteral("negative")), QVariant(-5));
        QCOMPARE(extra.value(QStringLiteral("quarter")), QVariant(0.25));
        QCOMPARE(extra.value(QStringLiteral("bytes")), QVariant(raw("\x00\xff" "ab")));
        QCOMPARE(extra.value(QStringLiteral("astral")), QVariant(QString::fromUcs4(U"\U0001F600")));
    }

    // A fixture in another writer's form must give the same accented text, the ordered rules map
    // and its None key.
    void olderInterpreterForm()
    {
        bool ok = false;
        QString error;
        const pickleDict root = dictOf(read(fixture(QStringLiteral("legacy_python2_style.pickle")), &ok, &error));
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(root.value(QStringLiteral("fullScreenTheme")), QVariant(QStringLiteral("r\u00eaverie")));
        const pickleDict rules = dictOf(dictOf(root.value(QStringLiteral("revisions"))).value(QStringLiteral("rules")));
        QVERIFY(rules.ordered);
        // Here the order is 3600 before 600, which proves the order comes from the file rather
        // than from sorting.
        QCOMPARE(keysOf(rules), (QVariantList{3600, 600, QVariant()}));
        QCOMPARE(rules.items.at(1).second, QVariant(60));
    }

    void smallForms_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariant>("expected"); // after toPlain

        // Each row is a header, then opcodes, ending with the '.' stop opcode. The expected value
        // is shown after toPlain, which turns dicts into QVariantMaps with text keys.
        QTest::newRow("ordered map made by NEWOBJ, state None")
            << proto2 + "ccollections\nOrderedDict\n)" + raw("\x81") + "Nb(K\x01K\x02u."
            << QVariant(QVariantMap{{QStringLiteral("1"), 2}});
        QTest::newRow("member by getattr")
            << proto2 + "cbuiltins\ngetattr\nctavrin.enums\nOutline\n" + unicode("POV") + raw("\x86") + "R."
            << QVariant(5);
        QTest::newRow("member as qualified global") << proto2 + "cmod\nOutline.label\n." << QVariant(7);
        // Outline member 17 is accepted here; member 18 is refused in failures, naming Outline.
        QTest::newRow("member by NEWOBJ") << proto2 + "cmod\nOutline\nK\x11" + raw("\x85\x81") + "." << QVariant(17);
        QTest::newRow("LONG1 negative") << proto2 + raw("\x8a\x02\x00\xff.") << QVariant(-256);
        QTest::newRow("LONG1 nine bytes")
            << proto2 + raw("\x8a\x09\xff\xff\xff\xff\xff\xff\xff\x7f\x00.")
            << QVariant(std::numeric_limits<qlonglong>::max());
        QTest::newRow("LONG1 zero length") << proto2 + raw("\x8a\x00.") << QVariant(0);
        // le32(quint32(-5)) stores the two's-complement bytes, which the four-byte signed integer
        // opcode reads back as -5.
        QTest::newRow("BININT negative") << proto2 + "J" + le32(quint32(-5)) + "." << QVariant(-5);
        QTest::newRow("BINFLOAT") << proto2 + raw("G\x3f\xd0\x00\x00\x00\x00\x00\x00.") << QVariant(0.25);
        // A value set under True after one set under 1 replaces the value but keeps the first key,
        // so toPlain shows key "1" holding "c".
        QTest::newRow("True and 1 are one key, first key kept")
            << proto2 + "}(K\x01" + unicode("a") + "K\x02" + unicode("b") + raw("\x88") + unicode("c") + "u."
            << QVariant(QVariantMap{{QStringLiteral("1"), QStringLiteral("c")}, {QStringLiteral("2"), QStringLiteral("b")}});
        QTest::newRow("None key") << proto2 + "}NK\x03s." << QVariant(QVariantMap{{QStringLiteral("null"), 3}});
        // The second list refers to memo entry 1, and the items appended to that entry afterwards
        // appear in both places.
        QTest::newRow("memoised list filled later")
            << proto4 + raw("]\x94]\x94(K\x01K\x02" "ea" "h\x01" "a.")
            << QVariant(QVariantList{QVariantList{1, 2}, QVariantList{1, 2}});
        QTest::newRow("empty bytes, protocol 2") << proto2 + "c__builtin__\nbytes\n)R." << QVariant(QByteArray());
        // Protocol 2 encodes bytes as text re-encoded to latin1: UTF-8 c3 bf is U+00FF, and latin1
        // turns it back into the byte ff.
        QTest::newRow("bytes, protocol 2")
            << proto2 + "c_codecs\nencode\n" + unicode("\xc3\xbf" "a") + unicode("latin1") + raw("\x86") + "R."
            << QVariant(raw("\xff" "a"));
        QTest::newRow("bytes, protocol 3") << raw("\x80\x03" "C\x02\x00\x01.") << QVariant(raw("\x00\x01"));
        QTest::newRow("frame") << proto4 + raw("\x95") + le64(3) + "K\x07." << QVariant(7);
        QTest::newRow("short unicode") << proto4 + raw("\x8c\x02\xc3\xa9.") << QVariant(QStringLiteral("\u00e9"));
        QTest::newRow("stack global") << proto4 + raw("\x8c\x03mod\x8c\x0fOutline.compile\x93.") << QVariant(9);
        QTest::newRow("tuple of three") << proto2 + "K\x01K\x02K\x03" + raw("\x87") + "." << QVariant(QVariantList{1, 2, 3});
        // The mark and 1 are popped together, then 2 is duplicated, leaving the pair (2, 2).
        QTest::newRow("POP_MARK and DUP") << proto2 + "(K\x01" "1K\x02" "2" + raw("\x86") + "." << QVariant(QVariantList{2, 2});
        QTest::newRow("DICT and LIST") << proto2 + "(" + unicode("k") + "(K\x01ld." << QVariant(QVariantMap{{QStringLiteral("k"), QVariantList{1}}});
        QTest::newRow("ordered map from pairs, state dict")
            << proto2 + "ccollections\nOrderedDict\n(((K\x02K\x03tK\x01K\x04" + raw("\x86") + "ltR}b."
            << QVariant(QVariantMap{{QStringLiteral("1"), 4}, {QStringLiteral("2"), 3}});
    }
    // Comparing through toPlain lets each row state its expectation as an ordinary QVariantMap or
    // QVariantList.
    void smallForms()
    {
        QFETCH(QByteArray, data);
        QFETCH(QVariant, expected);
        bool ok = false;
        QString error;
        const QVariant v = read(data, &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(pickleReader::toPlain(v), expected);
    }

    // The same input as the last smallForms row but without the state dict. pickleDict itself must
    // keep pair order 2 then 1, which toPlain's QVariantMap would sort away.
    void orderKeptFromPairs()
    {
        bool ok = false;
        const QByteArray data =
            proto2 + "ccollections\nOrderedDict\n(((K\x02K\x03tK\x01K\x04" + raw("\x86") + "ltR.";
        const pickleDict d = dictOf(read(data, &ok));
        QVERIFY(ok);
        QVERIFY(d.ordered);
        QCOMPARE(keysOf(d), (QVariantList{2, 1}));
    }

    // failures checks that the message contains this phrase; an empty phrase accepts any non-empty
    // message.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");

        QTest::newRow("empty") << QByteArray() << QStringLiteral("truncated");
        QTest::newRow("garbage") << QByteArray("hello world") << QString();
        QTest::newRow("unknown opcode") << proto2 + raw("\xff") << QStringLiteral("unsupported opcode 0xff");
        QTest::newRow("text opcode") << QByteArray("I42\n.") << QStringLiteral("unsupported opcode");
        QTest::newRow("newer protocol") << raw("\x80\x06N.") << QStringLiteral("protocol");
        QTest::newRow("truncated text") << proto2 + "X" + le32(10) + "abc" << QStringLiteral("truncated");
        // A length far beyond the remaining bytes is reported as truncated, exactly like a short
        // one.
        QTest::newRow("huge length") << proto2 + "X" + le32(0xfffffff0u) + "abc" << QStringLiteral("truncated");
        QTest::newRow("huge 8-byte length") << proto4 + raw("\x8d") + le64(0xffffffffffffff00ull) + "ab"
                                            << QStringLiteral("truncated");
        QTest::newRow("frame beyond the data") << proto4 + raw("\x95") + le64(1000) + "N." << QStringLiteral("truncated");
        // This length field is read as signed, so -1 is refused as negative.
        QTest::newRow("negative length") << proto2 + "T" + le32(quint32(-1)) + "ab" << QStringLiteral("negative");
        QTest::newRow("no STOP") << proto2 + "N" << QStringLiteral("truncated");
        QTest::newRow("STOP on empty stack") << proto2 + "." << QStringLiteral("underflow");
        QTest::newRow("pop below mark") << proto2 + "K\x01(." << QStringLiteral("underflow");
        QTest::newRow("SETITEMS without mark") << proto2 + "}u." << QStringLiteral("no mark");
        QTest::newRow("APPEND to a dict") << proto2 + "}K\x01" "a." << QStringLiteral("list expected");
        QTest::newRow("odd dict items") << proto2 + "}(K\x01u." << QStringLiteral("odd");
        QTest::newRow("unknown memo entry") << proto2 + "h\x05." << QStringLiteral("memo");
        // Globals outside the reader's known set are refused, and the message names the module and
        // attribute.
        QTest::newRow("unknown global") << proto2 + "cos\nsystem\n" + unicode("true") + raw("\x85") + "R."
                                        << QStringLiteral("unknown global os.system");
        QTest::newRow("unknown global, fixture") << fixture(QStringLiteral("unknown_global.pickle"))
                                                 << QStringLiteral("unknown global posix.system");
        QTest::newRow("module path with a slash") << proto2 + "c../x\nOutline\n." << QStringLiteral("unknown global");
        QTest::newRow("global without line end") << proto2 + "ccollections\nOrderedDict" << QStringLiteral("truncated");
        // A module line of 300 characters is refused as truncated even though a line end follows.
        QTest::newRow("overlong global line") << proto2 + "c" + QByteArray(300, 'a') + "\nOutline\n." << QStringLiteral("truncated");
        QTest::newRow("member out of range") << proto2 + "cmod\nOutline\nK\x12" + raw("\x85") + "R." << QStringLiteral("Outline");
        QTest::newRow("member by text") << proto2 + "cmod\nOutline\n" + unicode("POV") + raw("\x85") + "R." << QStringLiteral("Outline");
        QTest::newRow("getattr of an unknown member")
            << proto2 + "cbuiltins\ngetattr\ncmod\nOutline\n" + unicode("nope") + raw("\x86") + "R." << QStringLiteral("attribute");
        QTest::newRow("getattr on the ordered map class")
            << proto2 + "cbuiltins\ngetattr\nccollections\nOrderedDict\n" + unicode("fromkeys") + raw("\x86") + "R."
            << QStringLiteral("attribute");
        QTest::newRow("a class as value") << proto2 + "ccollections\nOrderedDict\n." << QStringLiteral("class");
        QTest::newRow("calling a number") << proto2 + "K\x01)R." << QStringLiteral("not callable");
        QTest::newRow("list as dict key") << proto2 + "}]K\x01s." << QStringLiteral("key");
        // Nine bytes whose top byte is 1 exceed 64 bits, while the nine-byte form of the largest
        // qlonglong in smallForms still reads.
        QTest::newRow("integer beyond 64 bits") << proto2 + raw("\x8a\x09\x00\x00\x00\x00\x00\x00\x00\x00\x01.")
                                                << QStringLiteral("too large");
        QTest::newRow("state of a list") << proto2 + "]Nb." << QStringLiteral("state");
        // The list is stored in memo slot 0, then appended into itself, which is refused as
        // nesting.
        QTest::newRow("list holding itself") << proto2 + raw("]q\x00h\x00" "a.") << QStringLiteral("nesting");
        QTest::newRow("deep nesting") << proto2 + QByteArray(20000, ']') + QByteArray(19999, 'a') + "." << QStringLiteral("nesting");
        // Starts from the integer 1. Each round stores the top in memo slot 0, pushes it again and
        // pairs the two, doubling the leaves.
        QByteArray lattice = proto2 + "K\x01";
        for (int i = 0; i < 40; ++i)
            lattice += raw("q\x00h\x00\x86"); // (x, x), 2^40 leaves once copied out
        QTest::newRow("shared lattice") << lattice + "." << QStringLiteral("too many");
        // One push more than maxObjects must trip the object limit.
        QTest::newRow("too many objects") << proto2 + QByteArray(pickleReader::maxObjects + 1, 'N') + "." << QStringLiteral("too many");
    }
    void failures()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        // The sentinel proves that a failing read leaves the caller's result unchanged.
        QVariant result(QStringLiteral("untouched"));
        QString message;
        QVERIFY(!pickleReader::read(data, &result, &message));
        QCOMPARE(result, QVariant(QStringLiteral("untouched")));
        QVERIFY(!message.isEmpty());
        QVERIFY2(message.contains(error), qPrintable(message));
    }

    // Every strict prefix, the empty one included, must fail rather than yield a partial value.
    void everyTruncationFails()
    {
        const QByteArray data = fixture(QStringLiteral("legacy_protocol3.pickle"));
        for (int n = 0; n < data.size(); ++n) {
            QVariant v;
            QVERIFY2(!pickleReader::read(data.left(n), &v), qPrintable(QString::number(n)));
        }
    }

    // failed > 0 shows the sweep really reached error paths, and not only harmless text bytes.
    void corruptionNeverCrashes()
    {
        // Some corruptions still read (a changed letter in a text); none may crash.
        const QByteArray data = fixture(QStringLiteral("legacy_protocol4.pickle"));
        int failed = 0;
        for (int i = 0; i < data.size(); ++i) {
            for (char c : {'\x00', '\xff', '\x80', '('}) {
                QByteArray bad = data;
                bad[i] = c;
                QVariant v;
                failed += pickleReader::read(bad, &v) ? 0 : 1;
            }
        }
        QVERIFY(failed > 0);
    }

    // Float keys keep a fractional part, so 2.0 and the integer 2 give different texts; booleans
    // give lowercase true.
    void keyTexts_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("None") << QVariant() << QStringLiteral("null");
        QTest::newRow("integer") << QVariant(600) << QStringLiteral("600");
        QTest::newRow("long") << QVariant(qlonglong(1) << 40) << QStringLiteral("1099511627776");
        QTest::newRow("boolean") << QVariant(true) << QStringLiteral("true");
        QTest::newRow("float") << QVariant(2.0) << QStringLiteral("2.0");
        QTest::newRow("text") << QVariant(QStringLiteral("Tree")) << QStringLiteral("Tree");
    }
    void keyTexts()
    {
        QFETCH(QVariant, key);
        QFETCH(QString, text);
        QCOMPARE(pickleReader::keyText(key), text);
    }
};

// The reader needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(tst_pickle)
#include "tst_pickle.moc"
