#pragma once

#include <atomic>
#include <cstdint>

namespace tavdex {

/// An interlocked counter without a floor: below 0 it wraps.
class AtomicCounter
{
public:
    explicit AtomicCounter(std::uint32_t value) : value_(value) {}

    /// Both answer the new value.
    std::uint32_t increment() { return ++value_; }
    std::uint32_t decrement() { return --value_; }

    bool operator==(const AtomicCounter& other) const { return this == &other || value_ == other.value_; }

private:
    std::atomic<std::uint32_t> value_;
};

} // namespace tavdex
