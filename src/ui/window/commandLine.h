#pragma once
// What `narrix --help` and `narrix --version` answer: printed on standard
// output before any window or display is needed, so that they work in a
// terminal without one (and in packaging scripts).

#include <optional>

// The exit code when the arguments ask only for help or the version (they
// are answered on standard output); nothing when the window should start.
std::optional<int> answerCommandLine(int argc, char **argv);
