/*
 * Answers requests for help or the version from argv, using only C standard output, before any Qt
 * object exists.
 */
#include "ui/window/commandLine.h"

#include "core/base/version.h"

#include <cstdio>
#include <cstring>

namespace {

const char *const helpText =
    "Usage: narrix [PROJECT]\n"
    "\n"
    "Plan and write a book. PROJECT, a project file (.tvr), opens at start;\n"
    "without it the welcome screen shows templates and recent projects.\n"
    "\n"
    "  -h, --help     show this help\n"
    "  -v, --version  show the version\n"
    "\n"
    "narrix-cli works on projects from a terminal: narrix-cli --help.\n";

// Only exact matches count: "--help=x" or "-hv" match nothing.
bool is(const char *argument, const char *shortName, const char *longName)
{
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv)
{
    // The first -h or -v among the arguments decides the answer. Every other argument is skipped,
    // so a project path on its own returns nothing.
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "-h", "--help")) {
            std::fputs(helpText, stdout);
            return 0;
        }
        if (is(argv[i], "-v", "--version")) {
            // getVersion returns a QString, which is converted to UTF-8 bytes for printf.
            std::printf("narrix %s\n", getVersion().toUtf8().constData());
            return 0;
        }
    }
    return std::nullopt;
}
