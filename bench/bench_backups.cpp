// Automatic backup benchmark. Generates a project of about 1,000,000 words
// (2,000 texts under 100 chapters, as bench_storage), saved as a folder and as
// a zip, then prints:
//   - the median time of a whole backup (read, zip, write, rename, rotation)
//     of each layout, run where the worker runs it, beside plain copies of the
//     same project measured in the same run (the zip file copied with
//     QFile::copy, the folder with cp -r and zip -r -q);
//   - the time the window's thread spends on a backup through backupService
//     (the request after a save, and taking the result): the worker does the rest;
//   - what a writer feels while a backup runs: the longest pause of a 1 ms
//     timer on the window's thread, and the time of each keystroke typed into
//     a text editor holding a 10,000-word chapter, idle and during backups.
//
//   bench_backups [runs]      (default 5; run on a Release build)

#include "../tests/common/projectGenerator.h"
#include "benchTiming.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/backupPreferences.h"
#include "core/project/backupService.h"
#include "core/project/backupStore.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

bool run(const QString &program, const QStringList &args, const QString &dir = QString())
{
    QProcess process;
    if (!dir.isEmpty())
        process.setWorkingDirectory(dir);
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

bool backUp(const QString &project, const QString &folder)
{
    backupStore::writeRequest request;
    request.project = project;
    request.folder = folder;
    request.time = QDateTime::currentDateTimeUtc();
    request.words = 1;
    request.rotation.keepLast = 3;
    QString written;
    QString error;
    const bool ok = backupStore::write(request, [] { return true; }, &written, &error) ==
                    backupStore::writeStatus::written;
    if (!ok)
        std::fprintf(stderr, "backup of %s: %s\n", qPrintable(project), qPrintable(error));
    return ok;
}

double maxOf(const QList<double> &values)
{
    return values.isEmpty() ? -1 : *std::max_element(values.begin(), values.end());
}

// One keystroke typed into the editor, in milliseconds.
double typeOne(QTextEdit *editor, int n)
{
    const QChar c = QLatin1Char(char('a' + n % 26));
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + n % 26, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + n % 26, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

struct feel {
    QList<double> keys;
    double longestPause = 0;
    double duration = 0;
};

// Types into the editor and keeps a 1 ms timer running until `done` says
// so: the keystroke times and the longest gap between ticks.
feel measureFeel(QTextEdit *editor, const std::function<bool()> &done)
{
    feel f;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = clock.nsecsElapsed();
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        f.longestPause = std::max(f.longestPause, (now - lastTick) / 1e6);
        lastTick = now;
    });
    ticker.start();
    int n = 0;
    while (!done()) {
        f.keys << typeOne(editor, n++);
        // About 10 keystrokes a second would be a fast typist; type faster
        // than that, leaving the loop room to run.
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 5)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    f.duration = clock.nsecsElapsed() / 1e6;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_backups"));
    QStandardPaths::setTestModeEnabled(true);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString folderProject = dir.filePath(QStringLiteral("Novel.tvr"));
    const QString zipProject = dir.filePath(QStringLiteral("Novel-zip.tvr"));
    const QString backups = dir.filePath(QStringLiteral("backups"));
    backupPreferences preferences;
    preferences.folder = backups;
    preferences.intervalMinutes = 0;
    preferences.save();

    projectDocument doc;
    {
        projectModels m = doc.models();
        projectSettings::instance()->reset();
        projectGenerator::generate(&m);
    }
    projectSettings::instance()->setSaveToZip(true);
    if (!saveProject(zipProject, std::nullopt, const_cast<projectModels *>(&doc.models())))
        return 1;
    projectSettings::instance()->setSaveToZip(false);
    doc.adopt(folderProject);
    if (!doc.save())
        return 1;
    const int words = static_cast<outlineItem *>(doc.models().mdlOutline->rootItem)->wordCount();
    out << "Project: " << words << " words; the zip project is " << QFileInfo(zipProject).size() / 1024
        << " KiB\nMedian of " << runs << " runs, in milliseconds:\n";
    out.flush();

    auto line = [&](const QString &what, double ms, const QString &note = QString()) {
        out << "  " << what.leftJustified(58) << QString::number(ms, 'f', 1).rightJustified(9) << "  " << note << '\n';
        out.flush();
    };

    // Whole backups, where the worker runs them, and plain copies.
    const QString zipFolder = dir.filePath(QStringLiteral("direct-zip"));
    const QString folderFolder = dir.filePath(QStringLiteral("direct-folder"));
    const double zipBackup = measure(runs, nullptr, [&] { return backUp(zipProject, zipFolder); });
    const double folderBackup = measure(runs, nullptr, [&] { return backUp(folderProject, folderFolder); });
    const QString copy = dir.filePath(QStringLiteral("copy.tvr"));
    const double fileCopy = measure(runs, [&] { QFile::remove(copy); }, [&] { return QFile::copy(zipProject, copy); });
    const QString copyFolder = dir.filePath(QStringLiteral("copy-folder"));
    const double cpR = measure(runs, [&] { QDir(copyFolder).removeRecursively(); },
                               [&] { return run(QStringLiteral("cp"), {QStringLiteral("-r"), dir.filePath(QStringLiteral("Novel")), copyFolder}); });
    const bool haveZip = !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty();
    const QString reference = dir.filePath(QStringLiteral("reference.zip"));
    const double zipR = haveZip ? measure(runs, [&] { QFile::remove(reference); },
                                          [&] { return run(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), reference, QStringLiteral(".")}, dir.filePath(QStringLiteral("Novel"))); })
                                : -1;
    line(QStringLiteral("backup of the zip project (worker's work)"), zipBackup,
         QStringLiteral("%1x QFile::copy").arg(zipBackup / fileCopy, 0, 'f', 1));
    line(QStringLiteral("backup of the folder project (worker's work)"), folderBackup,
         haveZip ? QStringLiteral("%1x zip -r -q").arg(folderBackup / zipR, 0, 'f', 2) : QString());
    line(QStringLiteral("reference: QFile::copy of the zip project"), fileCopy);
    line(QStringLiteral("reference: cp -r of the project folder"), cpR);
    if (haveZip)
        line(QStringLiteral("reference: zip -r -q of the project folder"), zipR);

    // Through the service: what runs on this thread.
    backupService service(&doc);
    QList<double> request;
    QList<double> backupTotal;
    QList<double> takingResult;
    QElapsedTimer sinceWritten;
    QObject::connect(&service, &backupService::backupWritten, [&] { sinceWritten.start(); });
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        service.backupNow();
        request << t.nsecsElapsed() / 1e6;
        while (service.isBusy())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        backupTotal << t.nsecsElapsed() / 1e6;
        takingResult << sinceWritten.nsecsElapsed() / 1e6;
    }
    line(QStringLiteral("window's thread: requesting a backup"), median(request),
         QStringLiteral("max %1").arg(maxOf(request), 0, 'f', 2));
    line(QStringLiteral("backup through the service, until its result is taken"), median(backupTotal));

    // A save of the open project then its backup, as on closing: the save
    // itself runs on the window's thread as every save does.
    auto *scene = static_cast<outlineItem *>(doc.models().mdlOutline->rootItem->child(50)->child(10));
    const double save = measure(runs, [&] { scene->setData(Outline::text, scene->text() + QStringLiteral(" more")); },
                                [&] { return doc.save(); });
    line(QStringLiteral("reference: saving the folder project after one edit"), save);

    // What a writer feels.
    QTextEdit editor;
    QString chapter;
    for (abstractItem *child : doc.models().mdlOutline->rootItem->child(0)->children())
        chapter += static_cast<outlineItem *>(child)->text() + QStringLiteral("\n\n");
    editor.setPlainText(chapter);
    editor.resize(800, 600);
    editor.show();
    editor.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();

    QElapsedTimer idleClock;
    idleClock.start();
    const double window = std::min(median(backupTotal) * runs, 10000.0);
    const feel idle = measureFeel(&editor, [&] { return idleClock.elapsed() >= qint64(window); });
    int started = 0;
    const feel busy = measureFeel(&editor, [&] {
        if (service.isBusy())
            return false;
        if (started == runs)
            return true;
        ++started;
        service.backupNow();
        return false;
    });
    line(QStringLiteral("keystroke, idle: median"), median(idle.keys),
         QStringLiteral("max %1, %2 keys").arg(maxOf(idle.keys), 0, 'f', 2).arg(idle.keys.size()));
    line(QStringLiteral("keystroke, during backups: median"), median(busy.keys),
         QStringLiteral("max %1, %2 keys during %3 backups").arg(maxOf(busy.keys), 0, 'f', 2).arg(busy.keys.size()).arg(runs));
    line(QStringLiteral("longest pause of a 1 ms timer, idle"), idle.longestPause);
    line(QStringLiteral("longest pause of a 1 ms timer, during backups"), busy.longestPause);
    return 0;
}
