// The writing tools on a generated project of a million words (100 chapters
// of 20 texts of 500 words): the search over every searchable column, word
// frequency, repeated phrases of 2 to 5 words (with the memory they take),
// and the comparison of two 4 MB versions of a text.
//
// Aims: search <= 50 ms, words <= 0.5 s, phrases <= 2 s and <= 300 MB,
// comparison <= 100 ms.
#include "benchTiming.h"

#include "core/text/frequencyAnalysis.h"
#include "core/models/textOrder.h"
#include "core/text/revisionComparison.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/outlineSearch.h"
#include "core/settings/projectSettings.h"

#include "../tests/common/projectGenerator.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

// Peak resident memory of the process in MB, from the kernel's record.
static double peakMB()
{
    // Parses a line such as "VmHWM:   123456 kB": mid(6) drops the tag, and the first word after
    // trimming is 123456 kB, / 1024 = 120.6 MB; it gives -1 if the file cannot be opened or has no
    // such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

static double currentMB()
{
    // Same parsing as peakMB, but from the resident size at this moment rather than the peak.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Starts a new peak from the memory in use now (Linux).
static void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A text of about `bytes` bytes: `projectGenerator` paragraphs, one per line.
static QString bigText(int bytes, quint32 seed)
{
    // size() counts QChar units, not bytes, and the loop stops at the first piece that reaches the
    // target, so the text can run past it by up to one piece; the same seed gives the same
    // generator stream each call.
    projectGenerator::random rng(seed);
    QString out;
    while (out.size() < bytes)
        out += projectGenerator::text(rng, 2000);
    return out;
}

// `every`-th paragraph edited: one word replaced, one inserted.
static QString edited(const QString &text, int every)
{
    // every = 0 stands for the unchanged version in the comparison loop and returns the text as it
    // is.
    if (every <= 0)
        return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); i += every) {
        lines[i].replace(QLatin1String(" the "), QLatin1String(" a "));
        lines[i].prepend(QLatin1String("Edited: "));
    }
    lines.insert(lines.size() / 2, QStringLiteral("A new paragraph written in the middle."));
    return lines.join(QLatin1Char('\n'));
}

static void benchProject(QTextStream &out)
{
    project generated;
    projectGenerator::generate(&generated.m);
    setCurrentModels(&generated.m);
    const auto *root = static_cast<const outlineItem *>(generated.m.mdlOutline->rootItem);
    const QStringList texts = textOrder::texts(root);
    qint64 words = 0;
    for (const QString &t : texts)
        words += frequencyAnalysis::wordsOf(t).size();
    out << "project: " << texts.size() << " texts, " << words << " words\n\n";

    const QList<int> all = outlineSearch::columnsOf(QStringLiteral("All"));
    int found = 0;
    // Four timings, each needle in both case modes; found keeps the result size of the last run.
    for (bool cs : {true, false}) {
        for (const char *needle : {"lantern", "nowhere to be found"}) {
            const double ms = measure(5, nullptr, [&] {
                found = outlineSearch::run(generated.m, QString::fromLatin1(needle), all, cs).size();
                return true;
            });
            out << "search all columns, " << (cs ? "case sensitive" : "any case") << ", \"" << needle
                << "\": " << QString::number(ms, 'f', 1) << " ms (" << found << " items)\n";
            out.flush();
        }
    }

    int distinct = 0;
    const double wordMs = measure(3, nullptr, [&] {
        distinct = frequencyAnalysis::words(textOrder::texts(root), 1,
                                            frequencyAnalysis::exclusions(QStringLiteral("a, and, or")))
                       .size();
        return true;
    });
    out << "word frequency: " << QString::number(wordMs, 'f', 1) << " ms (" << distinct << " words)\n";

    int repeated = 0;
    // Read before resetPeak, so the printed figure is the peak during the phrase runs minus the
    // resident memory before them.
    const double before = currentMB();
    resetPeak();
    const double phraseMs = measure(3, nullptr, [&] {
        repeated = frequencyAnalysis::phrases(textOrder::texts(root), 2, 5).size();
        return true;
    });
    out << "phrases of 2 to 5 words: " << QString::number(phraseMs, 'f', 1) << " ms (" << repeated
        << " repeated), peak " << QString::number(peakMB() - before, 'f', 0) << " MB above the "
        << QString::number(before, 'f', 0) << " MB in use before\n\n";

    setCurrentModels(nullptr);
}

static void benchComparison(QTextStream &out)
{
    // 4 << 20 is 4,194,304 characters; the printed size is that text's UTF-8 length.
    const QString old = bigText(4 << 20, 11);
    out << "comparison of two versions of " << QString::number(old.toUtf8().size() / 1048576.0, 'f', 1) << " MB ("
        << old.count(QLatin1Char('\n')) << " lines):\n";
    revisionComparison::options o;
    // One run per density of edits, from none to every tenth paragraph, all compared with the same
    // options.
    for (int every : {0, 1000, 100, 10}) {
        const QString current = edited(old, every);
        int length = 0;
        const double ms = measure(3, nullptr, [&] {
            length = revisionComparison::html(old, current, o).size();
            return true;
        });
        out << "  " << (every ? QStringLiteral("every %1th paragraph edited").arg(every) : QStringLiteral("unchanged"))
            << ": " << QString::number(ms, 'f', 1) << " ms (" << length << " characters of HTML)\n";
        out.flush();
    }
    // Changed only for this one timing and set back to true before the rewritten-text runs.
    o.modificationsOnly = false;
    const QString current = edited(old, 100);
    const double wholeMs = measure(3, nullptr, [&] { return !revisionComparison::html(old, current, o).isEmpty(); });
    out << "  every 100th edited, whole text shown: " << QString::number(wholeMs, 'f', 1) << " ms\n";
    // Another text of the same size: unlike prose shares few words (here the
    // words of the other text, changed), the generator's sixty words share all.
    QString unlike = bigText(4 << 20, 12);
    // Appends an x to each word, turning "the lantern" into "thex lanternx", so no word matches
    // one in the old text.
    unlike.replace(QRegularExpression(QStringLiteral("(\\w+)")), QStringLiteral("\\1x"));
    o.modificationsOnly = true;
    const double unlikeMs = measure(1, nullptr, [&] { return !revisionComparison::html(old, unlike, o).isEmpty(); });
    out << "  rewritten from scratch: " << QString::number(unlikeMs, 'f', 1) << " ms";
    // Times compareLines on its own, so the share of line pairing within the full comparison above
    // can be read off.
    const double unlikeLinesMs = measure(1, nullptr, [&] { return !revisionComparison::compareLines(old, unlike).isEmpty(); });
    out << " (of which pairing the lines: " << QString::number(unlikeLinesMs, 'f', 1) << " ms)\n";
    // Seed 12 again without the suffix: a different paragraph order over the same generator
    // vocabulary.
    const QString rewritten = bigText(4 << 20, 12);
    const double rewriteMs = measure(1, nullptr, [&] { return !revisionComparison::html(old, rewritten, o).isEmpty(); });
    out << "  rewritten with the same sixty words (every paragraph pairs): " << QString::number(rewriteMs, 'f', 1)
        << " ms";
    const double linesMs = measure(1, nullptr, [&] { return !revisionComparison::compareLines(old, rewritten).isEmpty(); });
    out << " (of which pairing the lines: " << QString::number(linesMs, 'f', 1) << " ms)\n";
}

int main(int argc, char **argv)
{
    // An explicit QT_QPA_PLATFORM is kept; only when it is unset does the bench fall back to
    // offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    projectSettings::instance()->reset();
    QTextStream out(stdout);
    // "bench_tools compare" measures the comparison only.
    if (!app.arguments().contains(QStringLiteral("compare")))
        benchProject(out);
    benchComparison(out);
    return 0;
}
