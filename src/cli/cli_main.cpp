/*
 * Entry point: runs cliMain and returns its exit code.
 */
#include "cli/cli.h"

int main(int argc, char **argv)
{
    return cliMain(argc, argv);
}
