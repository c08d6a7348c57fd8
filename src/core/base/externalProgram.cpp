/*
 * Builds the settings key for a program's chosen path and grades where the program can be found:
 * on the search path first, then at that chosen path.
 */
#include "core/base/externalProgram.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace externalProgram {

QString customPathKey(const QString &programName)
{
    return QStringLiteral("Exporters/%1_customPath").arg(programName);
}

QString findOnSearchPath(const QString &program)
{
    if (program.isEmpty())
        return QString();
    const QString found = QStandardPaths::findExecutable(program);
    // findExecutable gives an empty string when nothing is found; this turns it into a null
    // string, which validity() tests with isNull.
    return found.isEmpty() ? QString() : found;
}

int validity(const QString &program, const QString &customPath)
{
    // The search path wins, so a program found there scores 2 even when the custom path is empty
    // or names nothing.
    if (!findOnSearchPath(program).isNull())
        return 2;
    if (!customPath.isEmpty() && QFileInfo(customPath).isFile())
        return 1;
    return 0;
}

} // namespace externalProgram
