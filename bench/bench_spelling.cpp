// Spell-checking benchmark on the King James Bible as Markdown (4.3 MB,
// about 800,000 words; see benchText.h for getting the text).
//
//   bench_spelling [file.md] [dictionary]     (default: the default dictionary)
//
// Prints, for the dictionary: the time to open it; one pass over every word
// of the text asking the back end (each distinct word once, as the answers
// are kept) and a second pass answered from what is kept; the median time of
// the suggestions for a misspelled word. Then, in an editor with the
// Markdown highlighter and spell checking on: the time until the text can be
// typed in, until the background pass has highlighted all of it, the median
// keystroke, "Add to dictionary" on the most frequent misspelled word (every
// paragraph holding it marked anew), and a whole re-highlighting for
// comparison. Last, `narrix-cli spell` on a generated project of about
// 1,000,000 words in 2,000 texts (the storage benchmark's). CPU times beside
// wall-clock ones: the machine may be busy. Custom words and indexes go to a
// temporary data folder.

#include "../tests/common/projectGenerator.h"
#include "benchText.h"
#include "benchTiming.h"
#include "core/storage/projectStorage.h"
#include "core/settings/projectSettings.h"
#include "core/base/enums.h"
#include "core/spelling/Spellchecker.h"
#include "core/spelling/spellDictionary.h"
#include "ui/highlighters/basicHighlighter.h"
#include "ui/highlighters/markdownHighlighter.h"
#include "ui/views/editorDocumentLayout.h"
#include "ui/views/textEditView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QProcess>
#include <QTextStream>

#include <memory>
#include <sys/resource.h>

namespace {
struct clock2 {
    QElapsedTimer wall;
    double cpu = cpuSeconds();
    clock2() { wall.start(); }
    QString ms() const
    {
        return QStringLiteral("%1 ms (CPU %2 ms)")
            .arg(wall.nsecsElapsed() / 1e6, 0, 'f', 1)
            .arg((cpuSeconds() - cpu) * 1000, 0, 'f', 1);
    }
};

double childrenCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// narrix-cli spell on a generated project of a million words.
void spellFromTheCommandLine(QTextStream &out, const QString &dict, const QString &folder)
{
    const QString project = folder + QStringLiteral("/million.tvr");
    {
        auto p = std::make_unique<::project>();
        projectGenerator::generate(&p->m);
        projectSettings::instance()->setSaveToZip(true);
        if (!saveProject(project, std::nullopt, &p->m)) {
            out << "narrix-cli spell: the generated project cannot be saved\n";
            return;
        }
    }
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../narrix-cli");
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        const double cpu = childrenCpuSeconds();
        QElapsedTimer t;
        t.start();
        p.start(cli, {QStringLiteral("spell"), project, QStringLiteral("--dict"), dict});
        p.waitForFinished(600000);
        const QByteArray report = p.readAllStandardOutput();
        out << "narrix-cli spell, 1,000,000 words (run " << run + 1 << "): "
            << QString::number(t.nsecsElapsed() / 1e6, 'f', 0) << " ms (CPU "
            << QString::number((childrenCpuSeconds() - cpu) * 1000, 'f', 0) << " ms), exit " << p.exitCode() << "; "
            << report.mid(report.lastIndexOf('\n', report.size() - 2) + 1).trimmed() << '\n';
        out.flush();
    }
}

QStringList wordsOf(const QString &text)
{
    QStringList words;
    forEachSpellingWord(text, [&](int start, int length) { words << text.mid(start, length); });
    return words;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QByteArray bytes;
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) != QLatin1String("-")) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            err << "bench_spelling: cannot read " << f.fileName() << '\n';
            return 1;
        }
        bytes = f.readAll();
    } else {
        bytes = kjvMarkdown(err, "bench_spelling");
    }
    const QString name = argc > 2 ? QString::fromLocal8Bit(argv[2]) : Spellchecker::getDefaultDictionary();
    if (bytes.isEmpty() || name.isEmpty()) {
        err << "bench_spelling: no text or no dictionary\n";
        return 1;
    }
    const QString text = QString::fromUtf8(bytes);
    const QStringList words = wordsOf(text);
    out << "Text: " << bytes.size() / 1e6 << " MB, " << words.size() << " words; dictionary " << name << '\n';

    // The back end alone.
    clock2 open;
    std::shared_ptr<BasicDictionary> dict = Spellchecker::getDictionary(name);
    if (!dict) {
        err << "bench_spelling: the dictionary " << name << " cannot be opened\n";
        return 1;
    }
    out << "Opening the dictionary (first use, index built): " << open.ms() << '\n';
    QHash<QString, int> misspelled;
    clock2 first;
    for (const QString &w : words) {
        if (dict->isMisspelled(w))
            ++misspelled[w];
    }
    out << "Every word asked, each distinct word once to the back end: " << first.ms() << "; " << misspelled.size()
        << " distinct misspelled\n";
    clock2 second;
    for (const QString &w : words)
        dict->isMisspelled(w);
    out << "Every word again, answered from what is kept: " << second.ms() << '\n';
    QString frequent;
    QVector<double> suggest;
    for (auto it = misspelled.cbegin(); it != misspelled.cend(); ++it) {
        if (frequent.isEmpty() || it.value() > misspelled.value(frequent))
            frequent = it.key();
        if (suggest.size() < 50) {
            const double c = cpuSeconds();
            dict->getSuggestions(it.key());
            suggest << (cpuSeconds() - c) * 1000;
        }
    }
    out << "Suggestions for a misspelled word (median of " << suggest.size() << "): CPU "
        << QString::number(medianOf(suggest), 'f', 2) << " ms\n";
    out.flush();

    // In the editor, with a dictionary opened afresh as a new session would.
    Spellchecker::rescan();
    setSpellDictionaryProvider([](const QString &n) -> spellDictionaryPtr { return Spellchecker::getDictionary(n); });
    QStandardItemModel model(1, Outline::text + 1);
    model.setData(model.index(0, Outline::text), text);
    textEditView view(nullptr, QModelIndex(), QString(), true, true, name);
    view.setHighlighterFactory([](textEditView *v) { return new MarkdownHighlighter(v); });
    view.resize(1000, 800);
    view.show();
    app.processEvents();
    clock2 load;
    view.setCurrentModelIndex(model.index(0, Outline::text));
    app.processEvents();
    view.viewport()->repaint();
    out << "Ready to type (spell checking on): " << load.ms() << '\n';
    out.flush();
    auto *layout = qobject_cast<editorDocumentLayout *>(view.document()->documentLayout());
    while ((layout && !layout->isComplete()) || (view.syntaxHighlighter() && !view.syntaxHighlighter()->isHighlightComplete()))
        app.processEvents();
    out << "Until the idle pass has highlighted and laid out everything: " << load.ms() << '\n';
    out.flush();

    const int keys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 200;
    const auto typing = typeInTheMiddle(view, keys);
    out << "Keystroke (median of " << keys << "): " << QString::number(typing.first, 'f', 3) << " ms (CPU "
        << QString::number(typing.second, 'f', 3) << " ms)\n";

    // "Add to dictionary" on the most frequent misspelled word, from the menu.
    QTextCursor at(view.document());
    at = view.document()->find(frequent, at, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
    if (!at.isNull()) {
        at.setPosition(at.selectionStart() + 1);
        view.setTextCursor(at);
        std::unique_ptr<QMenu> menu(view.createStandardContextMenu(QPoint(1, 1)));
        for (QAction *a : menu->actions()) {
            if (a->text() != QLatin1String("&Add to dictionary"))
                continue;
            clock2 add;
            a->trigger();
            app.processEvents();
            view.viewport()->repaint();
            out << "Add to dictionary \"" << frequent << "\" (" << misspelled.value(frequent)
                << " times), marked anew everywhere: " << add.ms() << '\n';
        }
        Spellchecker::getDictionary(name)->removeWord(frequent);
    }
    clock2 whole;
    view.syntaxHighlighter()->rehighlightDocument();
    app.processEvents();
    out << "Whole re-highlighting, for comparison: " << whole.ms() << '\n';
    out.flush();
    spellFromTheCommandLine(out, name, data.path());
    return 0;
}
