#pragma once
// The file a compile writes, written safely: the outside converter writes a
// temporary file beside the target, which replaces the target only once it is
// complete (flushed and renamed); a failure or a cancel leaves the target as
// it was and removes the temporary file. Also the rules about where a
// compiled manuscript may go and which name it gets.

#include <QString>

class exportTarget
{
public:
    // `suffix` of the temporary file: by default the target's own.
    explicit exportTarget(const QString &target, const QString &suffix = QString());
    // Removes the temporary file unless it was committed.
    ~exportTarget();
    exportTarget(const exportTarget &) = delete;
    exportTarget &operator=(const exportTarget &) = delete;

    // Creates the temporary file (same folder, same extension, so that a
    // converter that chooses the output type by extension still does).
    bool prepare(QString *error);
    QString temporaryPath() const { return m_temporary; }
    // Flushes the temporary file to disk and renames it over the target.
    bool commit(QString *error);

    // True when `output` is the project file, or lies in the folder of a
    // project saved as a folder, where it would replace or pose as one of the
    // project's files.
    static bool insideProject(const QString &output, const QString &projectPath);
    // The extension of a file-dialog filter: "Text files (*.txt)" gives "txt",
    // "Any files (*)" nothing.
    static QString extensionOf(const QString &filter);
    // `name` with the filter's extension, unless it already ends with it.
    static QString withExtension(const QString &name, const QString &filter);

private:
    QString m_target;
    QString m_suffix;
    QString m_temporary;
    bool m_committed = false;
};
