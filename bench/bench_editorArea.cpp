// The editor area on a folder of 2,000 texts of 500 words shown as stacked
// texts ("text" view): the time until the tab is first painted, the memory it
// takes, the editors it made, scrolling to the end, and closing the tab.
//
//   build-rel/bench/bench_editorArea [texts] [words]

#include "benchTiming.h"
#include "core/settings/projectSettings.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/editors/tabSplitter.h"

#include "../tests/common/projectGenerator.h"

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

// Resident memory of this process, in MB.
static double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    projectGenerator::size size;
    size.chapters = 1;
    size.textsPerChapter = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    size.wordsPerText = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    project p;
    projectGenerator::generate(&p.m, size);
    projectSettings::instance()->reset();
    projectSettings::instance()->setFolderView(QStringLiteral("text"));
    out << "A folder of " << size.textsPerChapter << " texts of " << size.wordsPerText << " words\n";

    mainEditor area;
    area.setModel(p.m.mdlOutline);
    area.resize(1200, 900);
    area.show();
    app.processEvents();
    const QModelIndex folder = p.m.mdlOutline->index(0, 0);

    const double before = residentMB();
    QElapsedTimer t;
    t.start();
    area.setCurrentModelIndex(folder, true);
    area.repaint(); // the first paint of the tab, with the texts in sight
    const double firstPaint = t.nsecsElapsed() / 1e6;
    app.processEvents();
    const double settled = t.nsecsElapsed() / 1e6;
    editorWidget *tab = area.currentEditor();
    out << "First paint: " << QString::number(firstPaint, 'f', 1) << " ms; settled: " << QString::number(settled, 'f', 1)
        << " ms; editors made: " << tab->stackedEditors().size() << '\n';
    out << "Memory growth: " << QString::number(residentMB() - before, 'f', 1) << " MB\n";

    // Scrolling to the end makes the editors there.
    t.restart();
    QScrollBar *bar = tab->folderTextArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    app.processEvents();
    area.repaint();
    out << "Scroll to the end and paint: " << QString::number(t.nsecsElapsed() / 1e6, 'f', 1)
        << " ms; editors made: " << tab->stackedEditors().size() << '\n';
    out << "Memory growth after scrolling: " << QString::number(residentMB() - before, 'f', 1) << " MB\n";

    t.restart();
    area.topPane()->closeTab(0);
    app.processEvents(); // the tab's widgets are deleted
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out << "Closing the tab: " << QString::number(t.nsecsElapsed() / 1e6, 'f', 1) << " ms\n";
    return 0;
}
