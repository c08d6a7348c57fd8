#include "cli/cliInterrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t s_requested = 0;

void onInterrupt(int sig)
{
    s_requested = 1;
    // The next one is not caught.
    std::signal(sig, SIG_DFL);
}

} // namespace

namespace cliInterrupt {

void install()
{
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

bool requested()
{
    return s_requested != 0;
}

} // namespace cliInterrupt
