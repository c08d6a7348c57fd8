/*
 * Describes an outside program that exports formats and decides how to run it. The program is
 * looked up on the search path first and, failing that, at a path the writer chose, which is kept
 * in the application's settings under a key built from the exporter's name. isValid() ranks these
 * two places, runCmd() picks the command from that rank, and run() starts it and collects its
 * standard output.
 */
#include "core/compile/basicExporter.h"

#include "core/compile/basicFormat.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

basicExporter::basicExporter(const QString &name, const QString &cmd)
    : name(name), cmd(cmd), customPath(QSettings().value(customPathKey(name)).toString())
{
}

// The formats in exportTo belong to the exporter and are deleted with it.
basicExporter::~basicExporter()
{
    qDeleteAll(exportTo);
}

QString basicExporter::customPathKey(const QString &programName)
{
    return QStringLiteral("Exporters/%1_customPath").arg(programName);
}

QString basicExporter::findOnSearchPath(const QString &program)
{
    if (program.isEmpty())
        return QString();
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : found;
}

// 2 when the program is on the search path, 1 when only the custom path names an existing file, 0
// otherwise; the search path wins even when a custom path is set.
int basicExporter::programValidity(const QString &program, const QString &customPath)
{
    if (!findOnSearchPath(program).isNull())
        return 2;
    if (!customPath.isEmpty() && QFileInfo(customPath).isFile())
        return 1;
    return 0;
}

void basicExporter::setCustomPath(const QString &path)
{
    customPath = path;
    QSettings().setValue(customPathKey(name), path);
}

basicFormat *basicExporter::getFormatByName(const QString &formatName) const
{
    for (basicFormat *f : exportTo) {
        if (f->name == formatName)
            return f;
    }
    return nullptr;
}

int basicExporter::isValid() const
{
    return programValidity(cmd, customPath);
}

QString basicExporter::version() const
{
    return QString();
}

QString basicExporter::path() const
{
    return findOnSearchPath(cmd);
}

QString basicExporter::runCmd() const
{
    switch (isValid()) {
    case 2:
        return path();
    case 1:
        return customPath;
    default:
        return QString();
    }
}

QString basicExporter::run(const QStringList &args) const
{
    const QString program = runCmd();
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return QString();
    process.closeWriteChannel();
    process.waitForFinished(-1);
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    // A program that started always yields a non-null string, even when it prints nothing, so
    // callers can tell it from the null string returned when nothing could be run.
    if (out.isNull())
        out = QStringLiteral("");
    return out;
}
