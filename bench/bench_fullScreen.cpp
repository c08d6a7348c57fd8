// The distraction-free editor on the King James Bible as one text (see
// bench_markdown.cpp for getting the text): the time until the full-screen
// window is ready to type in, beside the same text in the normal Markdown
// editor, the median keystroke in the middle of the text, and the time to
// generate each shipped theme's background for a 3840 x 2160 screen, as on
// every resize of the window.
//
//   build-rel/bench/bench_fullScreen [kjv.md]

#include "benchText.h"
#include "benchTiming.h"
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/editors/fullScreenEditor.h"
#include "core/settings/themeValues.h"
#include "ui/highlighters/basicHighlighter.h"
#include "ui/views/MDEditView.h"
#include "ui/views/editorDocumentLayout.h"

#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

QString ms(double value)
{
    return QString::number(value, 'f', value < 10 ? 3 : 1);
}

// Milliseconds until the view is bound, its first screens highlighted and drawn.
double untilReady(const std::function<textEditView *()> &open)
{
    QElapsedTimer t;
    t.start();
    textEditView *view = open();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

// Long texts are highlighted and laid out while idle: the keystrokes are
// timed once that is done, as in the normal editor's benchmark.
void waitUntilComplete(textEditView &view)
{
    auto *layout = qobject_cast<editorDocumentLayout *>(view.document()->documentLayout());
    while ((layout && !layout->isComplete()) || (view.syntaxHighlighter() && !view.syntaxHighlighter()->isHighlightComplete()))
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QByteArray bytes = benchText(argc, argv, err, "bench_fullScreen");
    if (bytes.isEmpty())
        return 1;
    out << "Text: " << bytes.size() / 1e6 << " MB as one text\n";
    out.flush();

    project p;
    projectSettings::instance()->reset();
    auto *item = new outlineItem(p.m.mdlOutline, QStringLiteral("The whole text"), QStringLiteral("md"), QString(),
                                 p.m.mdlOutline->rootItem);
    item->setData(Outline::text, QString::fromUtf8(bytes));
    const QModelIndex index = p.m.mdlOutline->indexFromItem(item);
    const int keys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 200;

    {
        MDEditView normal;
        normal.resize(QGuiApplication::primaryScreen()->size()); // the size of the full-screen window
        normal.show();
        app.processEvents();
        const double ready = untilReady([&] {
            normal.setCurrentModelIndex(index);
            return &normal;
        });
        out << "Normal editor, ready to type: " << ms(ready) << " ms\n";
        waitUntilComplete(normal);
        const auto typing = typeInTheMiddle(normal, keys);
        out << "Normal editor, keystroke (median of " << keys << "): " << ms(typing.first) << " ms (CPU "
            << ms(typing.second) << " ms)\n";
        out.flush();
    }

    {
        // The window alone, on an empty text: its widgets and the theme.
        auto *empty = new outlineItem(p.m.mdlOutline, QStringLiteral("Empty"), QStringLiteral("md"), QString(),
                                      p.m.mdlOutline->rootItem);
        fullScreenEditor *window = nullptr;
        const double bare = untilReady([&] {
            window = new fullScreenEditor(p.m.mdlOutline->indexFromItem(empty));
            return window->editor();
        });
        out << "Full screen on an empty text (" << window->width() << "x" << window->height()
            << "), ready to type: " << ms(bare) << " ms\n";
        delete window;
        const double ready = untilReady([&] {
            window = new fullScreenEditor(index);
            return window->editor();
        });
        out << "Full screen, ready to type (theme \"" << QFileInfo(window->themePath()).completeBaseName()
            << "\"): " << ms(ready) << " ms\n";
        waitUntilComplete(*window->editor());
        const auto typing = typeInTheMiddle(*window->editor(), keys);
        out << "Full screen, keystroke (median of " << keys << "): " << ms(typing.first) << " ms (CPU "
            << ms(typing.second) << " ms)\n";
        out.flush();
        delete window;
    }

    const QRect screen(0, 0, 3840, 2160);
    for (const QString &path : themeFiles()) {
        const QVariantMap values = loadThemeDatas(path);
        generateTheme(values, screen); // the picture is read once, then kept
        const double time = measure(15, nullptr, [&] { return !generateTheme(values, screen).isNull(); });
        out << "generateTheme " << QFileInfo(path).completeBaseName() << " at 3840x2160 (median of 15): " << ms(time)
            << " ms\n";
    }
    return 0;
}
