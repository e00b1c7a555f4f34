// The libFuzzer driver of one target (CURBSIDE_FUZZ_TARGET names its entry point): a reported problem
// aborts, so libFuzzer keeps the input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto problem =
        fuzz::CURBSIDE_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
    if (problem) {
        std::fprintf(stderr, "fuzz target problem: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
