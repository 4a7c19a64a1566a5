#pragma once

#include "foundation/Types.h"

#include <windows.h>

#include <utility>

namespace tavdex {

/// Holds a lock for its scope.
template <class Lockable>
class ScopedLock : NonCopyable
{
public:
    explicit ScopedLock(Lockable& lockable) : lockable_(lockable) { lockable_.enter(); }
    ~ScopedLock() { lockable_.leave(); }

private:
    Lockable& lockable_;
};

/// A recursive in-process lock for short holds. What is held across a client's callback or a wait for a device is an
/// `OperationLock`.
class CriticalSection : NonCopyable
{
public:
    using Lock = ScopedLock<CriticalSection>;

    CriticalSection() noexcept { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }

    void enter() { EnterCriticalSection(&section_); }
    void leave() { LeaveCriticalSection(&section_); }

private:
    friend class Condition;

    CRITICAL_SECTION section_;
};

/// Lets a thread wait for a change to what a `CriticalSection` guards.
class Condition : NonCopyable
{
public:
    /// The caller holds `section` exactly once. May return early, so wait in a loop.
    void wait(CriticalSection& section, Milliseconds limit = INFINITE)
    {
        SleepConditionVariableCS(&condition_, &section.section_, limit);
    }

    void wakeAll() { WakeAllConditionVariable(&condition_); }

private:
    CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

/// A value that several threads share, and that none can reach without its lock.
template <class Value>
class Guarded : NonCopyable
{
public:
    Guarded() = default;
    explicit Guarded(Value value) : value_(std::move(value)) {}

    /// Calls `use` with the value, under the lock, and answers a copy of its result.
    template <class Use>
    auto with(Use&& use)
    {
        const CriticalSection::Lock lock(lock_);
        return use(value_);
    }

    template <class Use>
    auto with(Use&& use) const
    {
        const CriticalSection::Lock lock(lock_);
        return use(value_);
    }

    Value get() const
    {
        const CriticalSection::Lock lock(lock_);
        return value_;
    }

    void set(const Value& value)
    {
        const CriticalSection::Lock lock(lock_);
        value_ = value;
    }

private:
    mutable CriticalSection lock_;
    Value value_{};
};

} // namespace tavdex
