#pragma once

#include <cstddef>

namespace tavdex::test {

/// How often this module, which is the test program and not a DLL that it loads, has called `new`.
std::size_t allocationCount();

} // namespace tavdex::test
