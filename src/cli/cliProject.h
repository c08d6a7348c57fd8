#pragma once
// Opening a project for a verb: a projectDocument of the core (the program's
// own lifecycle: the project settings back to their defaults, the project read
// into new models registered as the current set). What the core reports while
// reading (duplicate IDs...) is collected as notes and printed on standard
// error, where it counts as a problem, so that a verb's own output stays clean.

#include "core/models/projectModels.h"
#include "core/project/projectDocument.h"

#include <QString>
#include <QStringList>

class QTextStream;
class outlineItem;

struct projectCounts {
    int folders = 0;
    int texts = 0;
    int characters = 0;
    int plots = 0;
    int world = 0;
    int labels = 0;
    int statuses = 0;
};

class cliProject
{
public:
    cliProject();
    ~cliProject();
    cliProject(const cliProject &) = delete;
    cliProject &operator=(const cliProject &) = delete;

    // Reads the project; reports on `err` and returns cliOk, cliProblems or cliFailed.
    int open(const QString &projectPath, QTextStream &err);
    // For a verb that writes: the project's lock is taken first. A project
    // another program holds (the window, another narrix-cli) is refused
    // (cliFailed, with who holds it) unless `force`, when it is opened all the
    // same and saved over whatever the other one holds in memory.
    int openForWriting(const QString &projectPath, QTextStream &err, bool force);

    // Absolute path of the project file (once opened).
    QString path() const { return m_document.path(); }
    // Expected files that were not found.
    const QStringList &missing() const { return m_missing; }
    // Other things reported while reading.
    const QStringList &notes() const { return m_notes; }
    const projectModels &models() const { return m_document.models(); }

    // Saves through the program's writer, to `newPath` when given (the
    // project then lives there), in the layout of the setting "saveToZip".
    // A project read with problems is saved too: the verbs refuse it
    // themselves unless told to go on (--force).
    bool save(const QString &newPath, QString *error);

    outlineItem *root() const;
    // Row 0 of the flat data: 0 title ... 7 e-mail.
    QString info(int column) const;
    projectCounts counts() const;

private:
    projectDocument m_document;
    projectDocument::openOptions::whenLocked m_lockPolicy = projectDocument::openOptions::whenLocked::refuse;
    QStringList m_missing;
    QStringList m_notes;
};

// Checks that exactly one positional argument (the project) was given, and
// that the options were understood; reports on `err`.
bool checkArguments(const class cliArguments &args, const QString &verb, QTextStream &err);
