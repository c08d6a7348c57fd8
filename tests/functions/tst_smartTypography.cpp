// Smart typography: a table of what typing each character gives, by
// language, and of whole texts fixed at once, with the Markdown that must
// stay as typed.
#include "core/text/smartTypography.h"

#include <QtTest>

using Q = smartTypography::quotes;
// Registers the enum with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(smartTypography::quotes)

static const QString nb = QString(QChar(0x202F));

class tst_smartTypography : public QObject
{
    Q_OBJECT

    // Types `typed` one character at a time at the end of `before`, applying
    // each edit as the editor does.
    static QString type(QString text, const QString &typed, Q q)
    {
        for (const QChar c : typed) {
            text += c;
            // The cursor is at the end, as when typing. An invalid edit means "leave the text as
            // it is"; a valid one replaces start..start+length with its text.
            const smartTypography::edit e = smartTypography::afterTyping(text, text.size(), q);
            if (e.isValid())
                text.replace(e.start, e.length, e.text);
        }
        return text;
    }

private slots:
    void typing_data()
    {
        QTest::addColumn<Q>("quotes");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English double quotes") << Q::english << "" << "\"Hello,\" she said" << "“Hello,” she said";
        QTest::newRow("English single quotes and apostrophe")
            << Q::english << "" << "'It's late,' he said" << "‘It’s late,’ he said";
        // A quote right after "(" or "—" counts as opening, and one after a letter or ")" counts
        // as closing.
        QTest::newRow("quote after a dash or bracket opens") << Q::english << "" << "(\"a\")—\"b\"" << "(“a”)—“b”";
        QTest::newRow("German") << Q::german << "" << "\"Ja,\" sagte sie" << "„Ja,“ sagte sie";
        // Spaces typed inside French quotes become narrow no-break spaces, and the next row
        // expects the same result when no space is typed at all.
        QTest::newRow("French, spaces typed") << Q::french << "" << "\" Oui \" dit-elle"
                                              << "«" + nb + "Oui" + nb + "» dit-elle";
        QTest::newRow("French, no spaces typed") << Q::french << "" << "\"Oui\"" << "«" + nb + "Oui" + nb + "»";
        QTest::newRow("French apostrophe") << Q::french << "" << "l'eau" << "l’eau";
        // Two hyphens become an en dash, three an em dash, and three dots an ellipsis.
        QTest::newRow("en dash") << Q::english << "" << "1914--1918" << "1914–1918";
        QTest::newRow("em dash") << Q::english << "" << "wait---no" << "wait—no";
        QTest::newRow("ellipsis") << Q::english << "" << "Well..." << "Well…";
        // Inside a closed backtick span, dashes, dots and quotes stay as typed; the quotes after
        // the span still curl.
        QTest::newRow("code span") << Q::english << "Run " << "`a--b \"x\"...` \"y\"" << "Run `a--b \"x\"...` “y”";
        // A span whose backtick is not closed yet is still treated as code.
        QTest::newRow("code span being typed") << Q::english << "Run `" << "a--b" << "Run `a--b";
        // Link text is prose and its apostrophe curls, but the target and the quoted title stay as
        // typed.
        QTest::newRow("link target") << Q::english << "" << "[it's](a--b.html \"t\")" << "[it’s](a--b.html \"t\")";
        QTest::newRow("inline reference") << Q::english << "" << "{C:1:O'Hara--x}" << "{C:1:O'Hara--x}";
        QTest::newRow("autolink") << Q::english << "" << "<http://a.b/c--d>" << "<http://a.b/c--d>";
        // A backslash-escaped quote stays straight.
        QTest::newRow("escaped quote") << Q::english << "" << "\\\"x" << "\\\"x";
        // Three hyphens alone on a line make a Markdown rule, not an em dash; so do those in a
        // table's separator row.
        QTest::newRow("rule") << Q::english << "" << "---" << "---";
        QTest::newRow("table rule") << Q::english << "" << "|---|---|" << "|---|---|";
        QTest::newRow("reference definition") << Q::english << "" << "[a]: x--y \"t\"" << "[a]: x--y \"t\"";
    }
    void typing()
    {
        QFETCH(Q, quotes);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(type(before, typed, quotes), expected);
    }

    // Inside a fenced or indented code block nothing changes.
    void typingInCode()
    {
        const QString line = QStringLiteral("\"x\"");
        // Position 1 is just after the opening quote. Passing true for "in code" makes afterTyping
        // refuse the edit it gives for the same line outside code.
        QVERIFY(!smartTypography::afterTyping(line, 1, Q::english, true).isValid());
        QVERIFY(smartTypography::afterTyping(line, 1, Q::english, false).isValid());
    }

    void fix_data()
    {
        QTest::addColumn<Q>("quotes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // " -- " between spaces becomes an en dash; the apostrophe and the dots change in the same
        // call.
        QTest::newRow("prose") << Q::english << "\"Hello,\" she said -- it's late..."
                               << "“Hello,” she said – it’s late…";
        // Three hyphens must be taken as an em dash before pairs are looked at; otherwise "---"
        // would become an en dash plus a hyphen.
        QTest::newRow("em before en") << Q::english << "a---b--c" << "a—b–c";
        // Any run of spaces inside French quotes collapses to one narrow no-break space, while the
        // space before the colon is kept as typed.
        QTest::newRow("French, extra spaces") << Q::french << "Il dit : \"  oui  \"." << "Il dit : «" + nb + "oui" + nb + "».";
        QTest::newRow("fence left alone") << Q::english << "\"a\"\n```\nx = \"y\" -- z\n```\n\"b\""
                                          << "“a”\n```\nx = \"y\" -- z\n```\n“b”";
        // Lines indented by four spaces after a blank line are code and keep straight quotes.
        QTest::newRow("indented code after a blank line") << Q::english << "\"a\"\n\n    \"code\"\n\n\"b\""
                                                          << "“a”\n\n    \"code\"\n\n“b”";
        // A setext underline and a starred rule keep their characters; only the quotes after them
        // change.
        QTest::newRow("setext underline and rule") << Q::english << "Title\n---\n\n* * *\n\"x\"" << "Title\n---\n\n* * *\n“x”";
        QTest::newRow("already typographic") << Q::english << "“It’s” — fine…" << "“It’s” — fine…";
        // Nested single quotes in German use the low-high pair ‚‘ inside „“.
        QTest::newRow("German") << Q::german << "\"a 'b' c\"" << "„a ‚b‘ c“";
    }
    void fix()
    {
        QFETCH(Q, quotes);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(smartTypography::fix(text, quotes), expected);
        // Fixing twice changes nothing more.
        QCOMPARE(smartTypography::fix(expected, quotes), expected);
    }

    void quotesOfLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Q>("quotes");
        // A region written with "-" or "_" is ignored and only the language counts. Any other
        // language, and the empty string, fall back to English quotes.
        QTest::newRow("French, region") << "fr-CA" << Q::french;
        QTest::newRow("German, dictionary form") << "de_DE" << Q::german;
        QTest::newRow("English") << "en" << Q::english;
        QTest::newRow("anything else") << "pt-BR" << Q::english;
        QTest::newRow("nothing") << "" << Q::english;
    }
    void quotesOfLanguage()
    {
        QFETCH(QString, language);
        QFETCH(Q, quotes);
        QCOMPARE(smartTypography::quotesFor(language), quotes);
    }
};

QTEST_GUILESS_MAIN(tst_smartTypography)
#include "tst_smartTypography.moc"
