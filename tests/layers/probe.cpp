// Compiled with the core's include path only, never linked. PROBE_HEADER is
// set per probe target (tests/layers/CMakeLists.txt).
#include PROBE_HEADER

int probe();
