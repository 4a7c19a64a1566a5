/*
 * Passes each libFuzzer input to `fuzz`, whose failed assertions abort rather than return.
 */
#include "Fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    tavdex::fuzz({bytes, size});
    return 0;
}
