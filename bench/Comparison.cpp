/*
 * Samples two figures in turn and prints the ratio of their medians, which a few disturbed samples
 * hardly move.
 */
#include "bench/Comparison.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tavdex::bench {
namespace {

constexpr std::chrono::seconds kDuration{2};
constexpr std::size_t kFewestSamples = 5;

double medianOf(std::vector<double>& samples)
{
    std::ranges::sort(samples);
    // With an odd count both indexes meet at the middle: 5 samples give 2 and 2, 6 give 2 and 3.
    return (samples[(samples.size() - 1) / 2] + samples[samples.size() / 2]) / 2;
}

} // namespace

void compare(const char* name, const char* unit, const Sampler& measured, const Sampler& floor)
{
    measured();
    floor();

    std::vector<double> measures;
    std::vector<double> floors;
    const auto end = std::chrono::steady_clock::now() + kDuration;
    // Slow samplers overrun the end time until five pairs exist, so the medians never face an
    // empty vector.
    while (measures.size() < kFewestSamples || std::chrono::steady_clock::now() < end) {
        measures.push_back(measured());
        floors.push_back(floor());
    }

    const double above = medianOf(measures);
    const double below = medianOf(floors);
    std::printf("%s %.3f (%.2f %s against %.2f %s, medians of %zu)\n", name, above / below, above, unit, below, unit,
                measures.size());
    std::fflush(stdout);
}

} // namespace tavdex::bench
