// Markdown engine benchmark on the King James Bible turned into Markdown.
//
// Getting the text: install Debian's bible-kjv (optional package:
//   NARRIX_SETUP_OPTIONAL=1 scripts/setup.sh, or apt-get install bible-kjv)
// and run the benchmark without arguments: it prints the whole Bible with
//   bible -f Gen1:1-Rev22:21
// and converts it with scripts/kjv-to-markdown.py (books as level-1 headings,
// chapters as level-2, verses as paragraphs, some emphasis, lists and quotes).
// Or convert it yourself and name the Markdown file:
//   bible -f Gen1:1-Rev22:21 | scripts/kjv-to-markdown.py > kjv.md
//   build-release/bench/bench_markdown kjv.md
//
// Prints the tokenizer throughput over all lines (as the highlighter drives
// it, backtracks included), the time to load the whole text into a
// textEditView with the Markdown highlighter attached (offscreen) until the
// text is highlighted and its first screen drawn, then until every paragraph
// is laid out (which the editor does while idle), and the median time of one
// character typed in the middle of the text, its re-highlighting included.
// Then the same for the Markdown editor of the scenes (MDEditView), also with
// typewriter scrolling and with the focus modes "sentence" and "paragraph".
//
// BENCH_PROJECT=path.tvr also writes a project of one text holding the whole
// Markdown, which opens in the Editor page, to time the program on it.

#include "core/base/enums.h"
#include "ui/highlighters/markdownHighlighter.h"
#include "core/tokenizer/markdownLines.h"
#include "ui/views/editorDocumentLayout.h"
#include "ui/views/textEditView.h"
#include "benchText.h"
#include "ui/views/MDEditView.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>

struct loadTimes {
    double highlighted; // seconds until the first screens are highlighted
    double drawn; // until the first screen is laid out and drawn: the writer can type
    double drawnCpu;
};

static loadTimes bindUntilReady(textEditView &view, const QModelIndex &index)
{
    QElapsedTimer load;
    load.start();
    const double cpu = cpuSeconds();
    view.setCurrentModelIndex(index);
    QCoreApplication::processEvents(); // the highlighter's first pass and the queued backtracks
    const double highlighted = load.nsecsElapsed() / 1e9;
    view.viewport()->repaint();
    return {highlighted, load.nsecsElapsed() / 1e9, cpuSeconds() - cpu};
}

// Long texts are highlighted and laid out in the background: waits until
// every paragraph is.
static void waitUntilComplete(textEditView &view)
{
    auto *layout = qobject_cast<editorDocumentLayout *>(view.document()->documentLayout());
    while ((layout && !layout->isComplete()) || (view.syntaxHighlighter() && !view.syntaxHighlighter()->isHighlightComplete()))
        QCoreApplication::processEvents();
    view.document()->documentLayout()->documentSize();
}

// A project of one text, shown in a tab of the Editor page when opened.
static bool writeProject(const QString &path, const QString &text)
{
    QObject owner;
    projectModels m;
    m.createEmpty(&owner);
    auto *item = new outlineItem(m.mdlOutline, QStringLiteral("The whole text"), QStringLiteral("md"), QString(),
                                 m.mdlOutline->rootItem);
    item->setData(Outline::text, text);
    projectSettings::instance()->reset();
    projectSettings::instance()->setOpenIndexes(QVariantList{0, QVariantList{item->ID()}, QVariant()});
    projectSettings::instance()->setLastTab(6);
    return saveProject(path, std::nullopt, &m);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QByteArray bytes = benchText(argc, argv, err, "bench_markdown");
    if (bytes.isEmpty())
        return 1;
    const QString text = QString::fromUtf8(bytes);
    if (qEnvironmentVariableIsSet("BENCH_PROJECT"))
        return writeProject(qEnvironmentVariable("BENCH_PROJECT"), text) ? 0 : 1;
    const QStringList lines = markdownLines::split(text);
    out << "Text: " << bytes.size() / 1e6 << " MB, " << lines.size() << " lines\n";

    // Tokenizer throughput: the best of three runs.
    double best = 1e9, bestCpu = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuSeconds();
        const auto result = markdownLines::tokenize(lines);
        bestCpu = std::min(bestCpu, cpuSeconds() - cpu);
        best = std::min(best, t.nsecsElapsed() / 1e9);
        Q_UNUSED(result);
    }
    out << "Tokenizer: " << QString::number(bytes.size() / 1e6 / best, 'f', 1) << " MB/s ("
        << QString::number(best * 1000, 'f', 0) << " ms for all lines; CPU time "
        << QString::number(bytes.size() / 1e6 / bestCpu, 'f', 1) << " MB/s)\n";
    out.flush();
    if (qEnvironmentVariableIsSet("BENCH_TOKENIZER_ONLY"))
        return 0;

    // Load into an editor with the Markdown highlighter.
    QStandardItemModel model(1, Outline::text + 1);
    model.setData(model.index(0, Outline::text), text);
    textEditView view(nullptr, QModelIndex(), QString(), false, !qEnvironmentVariableIsSet("BENCH_NO_HIGHLIGHTER"));
    view.setHighlighterFactory([](textEditView *v) { return new MarkdownHighlighter(v); });
    view.resize(1000, 800);
    view.show();
    app.processEvents();

    QElapsedTimer load;
    load.start();
    const double loadCpu = cpuSeconds();
    const loadTimes ready = bindUntilReady(view, model.index(0, Outline::text));
    const double highlightSeconds = ready.highlighted;
    const double readySeconds = ready.drawn;
    const double readyCpu = ready.drawnCpu;
    waitUntilComplete(view);
    app.processEvents();
    const double loadSeconds = load.nsecsElapsed() / 1e9;
    const double loadCpuSeconds = cpuSeconds() - loadCpu;
    const auto ms = [](double seconds) { return QString::number(seconds * 1000, 'f', 0); };
    out << "Load + highlight until the text can be typed in: " << ms(readySeconds) << " ms (CPU time "
        << ms(readyCpu) << " ms; " << ms(highlightSeconds) << " ms until the first screens are highlighted, "
        << view.document()->blockCount() << " blocks)\n"
        << "Load + highlight + layout of every paragraph: " << ms(loadSeconds) << " ms (CPU time "
        << ms(loadCpuSeconds) << " ms; highlighting and layout after the first screens run while idle)\n";
    out.flush();

    // BENCH_SHOT=file.png saves what the editor shows, to look at.
    if (qEnvironmentVariableIsSet("BENCH_SHOT"))
        view.grab().save(qEnvironmentVariable("BENCH_SHOT"));

    // Typing in the middle of the text.
    const int keys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 200;
    const auto typing = typeInTheMiddle(view, keys);
    out << "Keystroke in the whole text (median of " << keys << "): " << QString::number(typing.first, 'f', 3)
        << " ms (CPU time " << QString::number(typing.second, 'f', 3) << " ms)\n";

    // The Markdown editor of the scenes on the same text.
    {
        projectSettings::instance()->reset();
        MDEditView md;
        md.resize(1000, 800);
        md.show();
        app.processEvents();
        const loadTimes mdReady = bindUntilReady(md, model.index(0, Outline::text));
        out << "MDEditView, load + highlight until the text can be typed in: " << ms(mdReady.drawn)
            << " ms (CPU time " << ms(mdReady.drawnCpu) << " ms)\n";
        waitUntilComplete(md);
        const QList<QPair<QString, QPair<bool, QString>>> modes{
            {QStringLiteral("plain"), {false, QString()}},
            {QStringLiteral("typewriter"), {true, QString()}},
            {QStringLiteral("focus sentence"), {false, QStringLiteral("sentence")}},
            {QStringLiteral("focus paragraph"), {false, QStringLiteral("paragraph")}},
        };
        for (const auto &[name, mode] : modes) {
            textEditorSettings editor = projectSettings::instance()->textEditor();
            editor.alwaysCenter = mode.first;
            editor.focusMode = mode.second;
            projectSettings::instance()->setTextEditor(editor);
            const auto mdTyping = typeInTheMiddle(md, keys);
            out << "MDEditView keystroke, " << name << " (median of " << keys << "): "
                << QString::number(mdTyping.first, 'f', 3) << " ms (CPU time " << QString::number(mdTyping.second, 'f', 3)
                << " ms)\n";
            out.flush();
            // The next mode starts on the same text: a word grown by every
            // run would make each run slower than the one before.
            QTextCursor typed = md.textCursor();
            typed.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, keys);
            typed.removeSelectedText();
        }
        projectSettings::instance()->reset();
    }

    // The same in a text of a long scene (the first 50 KB), for comparison.
    QString scene = text.left(50000);
    scene.truncate(scene.lastIndexOf(QLatin1Char('\n')));
    QStandardItemModel sceneModel(1, Outline::text + 1);
    sceneModel.setData(sceneModel.index(0, Outline::text), scene);
    view.setCurrentModelIndex(sceneModel.index(0, Outline::text));
    app.processEvents();
    view.document()->documentLayout()->documentSize();
    const auto sceneTyping = typeInTheMiddle(view, keys);
    if (qEnvironmentVariableIsSet("BENCH_SHOT"))
        view.grab().save(qEnvironmentVariable("BENCH_SHOT").replace(QLatin1String(".png"), QLatin1String("-typed.png")));
    out << "Keystroke in a 50 KB text (median of " << keys << "): " << QString::number(sceneTyping.first, 'f', 3)
        << " ms (CPU time " << QString::number(sceneTyping.second, 'f', 3) << " ms)\n";
    return 0;
}
