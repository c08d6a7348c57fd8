/*
 * Decides whether a project can be saved where it lies, either through a replaceable hook or, by
 * default, by requiring the containing directory to be writable and the project file and project
 * folder to be absent or writable. On refusal it fills a translated reason naming that directory.
 */
#include "core/project/projectAccess.h"

#include "core/storage/version1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(projectAccess)
};

// Empty until setWritableHook installs a function; an empty function means the default check.
projectAccess::writableHook &hook()
{
    static projectAccess::writableHook h;
    return h;
}

// QFileInfo asks the system (access()), so read-only media count too.
bool writableIfPresent(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isWritable();
}

} // namespace

namespace projectAccess {

bool isWritable(const QString &projectPath, QString *reason)
{
    const QFileInfo file(projectPath);
    bool writable;
    // When a hook is set, it alone decides, given the absolute path.
    if (hook())
        writable = hook()(file.absoluteFilePath());
    else
        writable = QFileInfo(file.absolutePath()).isWritable() && writableIfPresent(file.absoluteFilePath()) &&
                   writableIfPresent(version1::projectFolderPath(file.absoluteFilePath()));
    // On success `reason` is left untouched.
    if (!writable && reason)
        *reason = Tr::tr("the project's files or its folder %1 cannot be written")
                      .arg(QDir::toNativeSeparators(file.absolutePath()));
    return writable;
}

void setWritableHook(writableHook h)
{
    hook() = std::move(h);
}

} // namespace projectAccess
