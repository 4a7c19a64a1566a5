#pragma once

#include <cstddef>
#include <iosfwd>

namespace tavdex::test {

/// What this process holds, all its DLLs included. Measure it while no other thread is at work.
struct Footprint
{
    /// Of the C runtime's heap, which all modules share.
    std::size_t heapBytes = 0;
    int handles = 0;
    int threads = 0;
    /// A process has about a thousand of these.
    int tlsIndexes = 0;

    static Footprint measure();

    bool operator==(const Footprint&) const = default;
    friend void PrintTo(const Footprint& footprint, std::ostream* stream);
};

} // namespace tavdex::test
