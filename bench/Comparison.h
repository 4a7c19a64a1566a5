#pragma once

#include <chrono>
#include <functional>

namespace tavdex::bench {

/// Takes one sample.
using Sampler = std::function<double()>;

/// Prints "name ratio" and the two medians. The samplers take turns for a few seconds, so that whatever else the
/// machine does meanwhile weighs on both alike; their first samples only warm up.
void compare(const char* name, const char* unit, const Sampler& measured, const Sampler& floor);

/// Calls `step` that many times, and answers the microseconds for each.
template <class Step>
double timeEach(int times, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < times; ++done)
        step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / times;
}

/// Has the compiler believe that the memory is read here, so that it keeps the allocation and every write before.
inline void keep(const void* memory)
{
    asm volatile("" : : "r"(memory) : "memory");
}

} // namespace tavdex::bench
