#pragma once

// A fuzzer defines `fuzz`. The sanitizers watch over memory and arithmetic; `assert` says what else holds for any
// input.

#include "foundation/Types.h"

#include <cassert>

#ifdef NDEBUG
#error "The fuzzers need their assertions."
#endif

namespace tavdex {

void fuzz(Bytes input);

} // namespace tavdex
