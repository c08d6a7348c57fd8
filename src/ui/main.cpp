/*
 * A command-line answer ends the program with its code; otherwise the crash log opens, then run.
 */
#include "ui/window/commandLine.h"
#include "ui/window/startup.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    openCrashLog();
    return run(argc, argv);
}
