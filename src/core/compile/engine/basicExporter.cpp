/*
 * Base of the exporters: a name, the formats it owns, and the program it runs. That program is
 * found on the search path or at a custom path kept in QSettings under a key from externalProgram.
 * runCmd picks the program from the code isValid returns, and run starts it and waits for it.
 */
#include "core/compile/engine/basicExporter.h"

#include "core/base/externalProgram.h"
#include "core/compile/engine/basicFormat.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>

basicExporter::basicExporter(const QString &name, const QString &cmd)
    : name(name), title(name), cmd(cmd), customPath(QSettings().value(externalProgram::customPathKey(name)).toString())
{
}

// Formats put in exportTo must be heap objects that nothing else deletes.
basicExporter::~basicExporter()
{
    qDeleteAll(exportTo);
}

void basicExporter::setCustomPath(const QString &path)
{
    customPath = path;
    QSettings().setValue(externalProgram::customPathKey(name), path);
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
    return externalProgram::validity(cmd, customPath);
}

QString basicExporter::version() const
{
    return QString();
}

QString basicExporter::path() const
{
    return externalProgram::findOnSearchPath(cmd);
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
    // Neither wait has a time limit; closing stdin gives a program that reads input its end.
    if (!process.waitForStarted(-1))
        return QString();
    process.closeWriteChannel();
    process.waitForFinished(-1);
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Empty output becomes an empty, non-null string, so callers can tell "ran with no output"
    // from "nothing to run".
    if (out.isNull())
        out = QStringLiteral("");
    return out;
}
