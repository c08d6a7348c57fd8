#pragma once
// narrix-cli: the headless tool. It starts Qt on the offscreen platform and
// runs one verb on a project with the same core code as the program.

#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

// Exit codes shared by every verb.
enum cliExit { cliOk = 0, cliProblems = 1, cliFailed = 2 };

struct cliVerb {
    QString name;
    QString summary;
    QString help; // usage and examples
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)> run;
    // Listed by --help and in the manual page; a developer's tool is not
    // (it still runs and answers --help). Last: the verbs are made by
    // aggregate initialisation in the order above.
    bool listed = true;
};

// Every verb, in the order --help lists them. Each verb lives in a file of its
// own (cli/verb<Name>.cpp) exposing a factory that cli.cpp lists explicitly, as
// self-registering objects would be dropped by the linker from the static library.
const QList<cliVerb> &cliVerbs();

int cliMain(int argc, char **argv);
