#include "ui/window/startup.h"

int main(int argc, char **argv)
{
    openCrashLog();
    return run(argc, argv);
}
