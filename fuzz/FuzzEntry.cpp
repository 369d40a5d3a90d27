// libFuzzer's entry point for one harness, named by CORVANE_FUZZ_FUNCTION.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return CORVANE_FUZZ_FUNCTION(data, size);
}
