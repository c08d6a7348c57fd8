#pragma once
// Ctrl+C (SIGINT) and SIGTERM while narrix-cli works: the first asks the work
// to stop, so that a running pandoc is killed and the verbs' own clean-up
// removes their temporary files; a second one ends the program at once.

namespace cliInterrupt {

void install();
// True once an interrupt arrived.
bool requested();

} // namespace cliInterrupt
