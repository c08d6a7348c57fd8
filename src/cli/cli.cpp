#include "cli/cli.h"

#include "cli/cliInterrupt.h"
#include "cli/cliVerbs.h"

#include "core/base/version.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

cliVerb verbTokens();
cliVerb verbSpell();
cliVerb verbFrequency();
cliVerb verbSearch();
cliVerb verbImport();
cliVerb verbBackups();
cliVerb verbHistory();

const QList<cliVerb> &cliVerbs()
{
    static const QList<cliVerb> verbs{verbInfo(),  verbStats(), verbCompile(),   verbResave(), verbCheck(),
                                      verbTokens(), verbSpell(), verbFrequency(), verbSearch(), verbImport(),
                                      verbBackups(), verbHistory()};
    return verbs;
}

static void printUsage(QTextStream &out)
{
    out << "Usage: narrix-cli VERB [ARGUMENTS]\n"
           "       narrix-cli --version | --help | VERB --help\n\n"
           "Works on Narrix projects (.tvr, zip or folder) without opening a window.\n\n";
    if (!cliVerbs().isEmpty()) {
        // At least two spaces after the longest name: the manual page is
        // made from this text and reads a single space as part of the name.
        int width = 0;
        for (const cliVerb &v : cliVerbs())
            width = std::max(width, int(v.name.size()) + 2);
        out << "Verbs:\n";
        for (const cliVerb &v : cliVerbs()) {
            if (v.listed)
                out << "  " << v.name.leftJustified(width) << v.summary << '\n';
        }
        out << '\n';
    }
    out << "Exit codes: 0 success, 1 project read with problems, 2 failure or bad arguments.\n\n"
           "Examples:\n"
           "  narrix-cli info Novel.tvr\n"
           "  narrix-cli stats Novel.tvr --json\n"
           "  narrix-cli compile Novel.tvr --format markdown -o Novel.md\n"
           "  narrix-cli check Novel.tvr && git commit -a\n"
           "  narrix-cli spell Novel.tvr --dict Enchant:en_US\n";
}

// Qt warns on every start without a session that the runtime folder is not
// set; a terminal tool has no use for it, and it would mix with its output.
static QtMessageHandler s_qtHandler = nullptr;
static void quietRuntimeWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (s_qtHandler)
        s_qtHandler(type, context, message);
}

int cliMain(int argc, char **argv)
{
    s_qtHandler = qInstallMessageHandler(quietRuntimeWarning);
    // Run anywhere, with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application without widgets: label colours are pixmaps, and
    // texts are measured with fonts.
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("tavrin"));
    QGuiApplication::setApplicationName(QStringLiteral("tavrin"));
    QGuiApplication::setApplicationVersion(getVersion());

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QGuiApplication::arguments();
    args.removeFirst();

    if (args.isEmpty()) {
        printUsage(err);
        return cliFailed;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--version")) {
        out << getVersion() << '\n';
        return cliOk;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printUsage(out);
        return cliOk;
    }
    for (const cliVerb &verb : cliVerbs()) {
        if (verb.name != first)
            continue;
        if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
            out << verb.help;
            return cliOk;
        }
        cliInterrupt::install();
        const int status = verb.run(args, out, err);
        if (!cliInterrupt::requested())
            return status;
        err << "narrix-cli " << verb.name << ": interrupted\n";
        return cliFailed;
    }
    err << "narrix-cli: unknown verb '" << first << "'\n\n";
    printUsage(err);
    return cliFailed;
}
