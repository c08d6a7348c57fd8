/*
 * Runs the "frequency" verb. It first checks the phrase range, --top and --min-length, then opens
 * the project and fills in the minimum length and excluded words from the project's analyzer
 * settings where none are given. It gathers the project's texts with textOrder and counts words or
 * phrases through frequencyAnalysis. The list is cut to --top and printed as JSON or as
 * right-aligned counts.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/text/frequencyAnalysis.h"
#include "core/models/textOrder.h"
#include "core/settings/projectSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

static const char *frequencyHelp =
    "Usage: narrix-cli frequency PROJECT [--phrases N-M] [--min-length N]\n"
    "                            [--exclude WORDS] [--top K] [--json]\n"
    "\n"
    "Counts how often each word occurs in the texts of a project, most\n"
    "frequent first, as Tools > Frequency Analyzer does. Words are lower-cased;\n"
    "those shorter than the minimum length and the excluded ones are left out.\n"
    "With --phrases, counts instead the phrases of N to M consecutive words\n"
    "(as written) that occur more than once; a phrase never runs from one\n"
    "text into the next. Unless given, the minimum length and the excluded\n"
    "words are the project's own analyzer settings.\n"
    "\n"
    "  --phrases N-M     phrases of N to M words, 1 <= N <= M <= 10\n"
    "  --min-length N    shortest word counted, in characters\n"
    "  --exclude WORDS   words to leave out, separated by commas\n"
    "  --top K           only the K most frequent\n"
    "  --json            {\"words\": [{\"text\", \"count\"}, ...]} (or \"phrases\")\n"
    "\n"
    "Examples:\n"
    "  narrix-cli frequency Novel.tvr --top 20\n"
    "  narrix-cli frequency Novel.tvr --exclude 'the, a, and, of' --min-length 4\n"
    "  narrix-cli frequency Novel.tvr --phrases 3-5 --json | jq '.phrases[0]'\n";

// A whole non-negative number, or -1.
static int count(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Example: " 12 " gives 12, while "-3", "3.5" and an empty string all give -1.
    return ok && n >= 0 ? n : -1;
}

static int runFrequency(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--phrases", QString(), true},
                                {"--min-length", QString(), true},
                                {"--exclude", QString(), true},
                                {"--top", QString(), true},
                                {"--json", QString(), false}});
    if (!checkArguments(a, QStringLiteral("frequency"), err))
        return cliFailed;

    // Reports a usage error with the hint to --help and yields cliFailed, so each check can return
    // it directly.
    auto usage = [&](const QString &message) {
        err << "narrix-cli frequency: " << message << "\nTry 'narrix-cli frequency --help'.\n";
        return cliFailed;
    };
    int minWords = 0, maxWords = 0;
    const bool phrases = a.isSet(QStringLiteral("--phrases"));
    if (phrases) {
        // Accepts "3-5" and spaced forms such as " 3 - 5 ". Anything else sets both bounds to -1,
        // which validPhraseRange refuses.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s*-\\s*(\\d+)\\s*$")).match(a.value(QStringLiteral("--phrases")));
        minWords = m.hasMatch() ? count(m.captured(1)) : -1;
        maxWords = m.hasMatch() ? count(m.captured(2)) : -1;
        if (!frequencyAnalysis::validPhraseRange(minWords, maxWords))
            return usage(QStringLiteral("--phrases takes N-M with 1 <= N <= M <= %1, got '%2'")
                             .arg(frequencyAnalysis::longestPhrase)
                             .arg(a.value(QStringLiteral("--phrases"))));
    }
    // 0, the default, means no limit; a negative or non-numeric value is refused.
    const int top = a.isSet(QStringLiteral("--top")) ? count(a.value(QStringLiteral("--top"))) : 0;
    if (top < 0)
        return usage(QStringLiteral("--top takes a whole number"));
    // Checked before the project is opened so that a bad value fails early. The value is parsed
    // again below.
    if (a.isSet(QStringLiteral("--min-length")) && count(a.value(QStringLiteral("--min-length"))) < 0)
        return usage(QStringLiteral("--min-length takes a whole number"));

    cliProject project;
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;

    // Read only after the project is open, as these are the opened project's own analyzer
    // settings.
    const frequencySettings stored = projectSettings::instance()->frequencyAnalyzer();
    const int minLength = a.isSet(QStringLiteral("--min-length"))
                              ? count(a.value(QStringLiteral("--min-length")))
                              : stored.wordMin;
    const QString exclude = a.isSet(QStringLiteral("--exclude"))
                                ? a.value(QStringLiteral("--exclude"))
                                : stored.wordExclude;

    const QStringList texts = textOrder::texts(project.root());
    // Phrase counting takes neither the minimum length nor the exclusions.
    QVector<frequencyAnalysis::entry> entries =
        phrases ? frequencyAnalysis::phrases(texts, minWords, maxWords)
                : frequencyAnalysis::words(texts, minLength, frequencyAnalysis::exclusions(exclude));
    // Keeps only the K most frequent entries; with --top 0 all of them stay.
    if (top > 0 && entries.size() > top)
        entries.resize(top);

    if (a.isSet(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const auto &e : qAsConst(entries))
            list << QJsonObject{{"text", e.text}, {"count", e.count}};
        out << QString::fromUtf8(
            QJsonDocument(QJsonObject{{phrases ? "phrases" : "words", list}}).toJson(QJsonDocument::Indented));
        return status;
    }
    // The width is the digit count of the first entry's count, the largest since the list is most
    // frequent first. Counts 120 and 7 print as "120" and "  7".
    const int width = entries.isEmpty() ? 1 : QString::number(entries.first().count).size();
    for (const auto &e : qAsConst(entries))
        out << QString::number(e.count).rightJustified(width) << "  " << e.text << '\n';
    return status;
}

cliVerb verbFrequency()
{
    // The verb's name, its one-line summary, its help text and its handler.
    return {QStringLiteral("frequency"), QStringLiteral("how often each word or phrase occurs"),
            QString::fromUtf8(frequencyHelp), runFrequency};
}
