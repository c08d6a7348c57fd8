#pragma once
// Opening a project for a verb: new empty models registered as the current
// set, the project settings back to their defaults, and the project read by
// the same storage code as the program. Whatever the core code prints on
// standard output while reading (duplicate IDs...) is moved to standard error
// and counts as a problem, so that a verb's own output stays clean.

#include "core/models/projectModels.h"

#include <QObject>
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

    QString path;        // absolute path of the project file
    QStringList missing; // expected files that were not found
    QStringList notes;   // other things reported while reading
    projectModels models;

    // Saves through the program's writer, to `newPath` when given (the
    // project then lives there), in the layout of the setting "saveToZip".
    bool save(const QString &newPath, QString *error);

    outlineItem *root() const;
    // Row 0 of the flat data: 0 title ... 7 e-mail.
    QString info(int column) const;
    projectCounts counts() const;

private:
    QObject m_owner;
};

// Checks that exactly one positional argument (the project) was given, and
// that the options were understood; reports on `err`.
bool checkArguments(const class cliArguments &args, const QString &verb, QTextStream &err);
