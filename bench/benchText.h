#pragma once
// What the editor benchmarks share: the King James Bible as Markdown (from
// Debian's bible-kjv, converted by scripts/kjv-to-markdown.py) and the CPU
// time of the calling thread, and the time of a keystroke.

#include "core/tokenizer/markdownState.h"
#include "ui/views/textEditView.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QVector>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <ctime>

inline QByteArray kjvMarkdown(QTextStream &err, const char *bench)
{
    const QString bible = QStandardPaths::findExecutable(QStringLiteral("bible"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (bible.isEmpty() || python.isEmpty()) {
        err << bench
            << ": needs the text of the King James Bible.\n"
               "Install Debian's bible-kjv (NARRIX_SETUP_OPTIONAL=1 scripts/setup.sh) or name a Markdown file:\n"
               "  bible -f Gen1:1-Rev22:21 | scripts/kjv-to-markdown.py > kjv.md\n  "
            << bench << " kjv.md\n";
        return QByteArray();
    }
    QProcess print;
    print.start(bible, {QStringLiteral("-f"), QStringLiteral("Gen1:1-Rev22:21")});
    print.waitForFinished(120000);
    QProcess convert;
    convert.start(python, {QStringLiteral(NARRIX_SOURCE_DIR "/scripts/kjv-to-markdown.py")});
    convert.waitForStarted();
    convert.write(print.readAllStandardOutput());
    convert.closeWriteChannel();
    convert.waitForFinished(120000);
    return convert.readAllStandardOutput();
}

// The text a benchmark works on: the Markdown file named on its command line,
// or else the King James Bible. Empty (and said why) when neither can be had.
inline QByteArray benchText(int argc, char **argv, QTextStream &err, const char *bench)
{
    if (argc < 2)
        return kjvMarkdown(err, bench);
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        err << bench << ": cannot read " << f.fileName() << '\n';
        return QByteArray();
    }
    return f.readAll();
}

// CPU time of this thread: on a busy machine wall-clock figures mostly
// measure the other processes.
inline double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

inline double medianOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Median wall-clock and CPU milliseconds of one "x" typed in the middle of
// the view's text, with the events it leads to (re-highlighting, layout).
inline QPair<double, double> typeInTheMiddle(textEditView &view, int keys)
{
    QTextBlock block = view.document()->findBlockByNumber(view.document()->blockCount() / 2);
    while (block.isValid() && block.userState() != MarkdownState::MarkdownStateParagraph)
        block = block.next();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfWord);
    view.setTextCursor(cursor);
    view.setFocus();
    QVector<double> wall, cpu;
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QElapsedTimer t;
        t.start();
        const double start = cpuSeconds();
        QApplication::sendEvent(&view, &press);
        QApplication::sendEvent(&view, &release);
        QCoreApplication::processEvents();
        cpu << (cpuSeconds() - start) * 1000;
        wall << t.nsecsElapsed() / 1e6;
    }
    return {medianOf(wall), medianOf(cpu)};
}

