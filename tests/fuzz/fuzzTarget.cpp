// One libFuzzer target; FUZZ_ENTRY names the entry point it drives (set by
// tests/fuzz/CMakeLists.txt, one executable per entry).
#include "fuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FUZZ_ENTRY(data, size);
    return 0;
}
