#pragma once

#include "foundation/sync/CriticalSection.h"
#include "foundation/system/Clock.h"
#include "support/Journal.h"

#include <functional>
#include <vector>

namespace tavdex::test {

/// Stands still unless advanced, and tells when it is read and when a thread sleeps on it: that is how a test knows
/// that a thread has begun to wait, and how often it woke.
class WatchedClock : public Clock
{
public:
    WatchedClock() { install(this); }
    ~WatchedClock() override { install(nullptr); }

    /// Also wakes whoever sleeps, as a jump of the system's time would.
    void advance(Milliseconds duration)
    {
        now_ += duration;
        if (CriticalSection* section = section_) {
            const CriticalSection::Lock lock(*section);
            for (Condition* sleeper : sleepers_)
                sleeper->wakeAll();
        }
    }

    /// Has that thread run `step` as soon as it next wakes from a sleep, before it looks at why, and still under the
    /// lock of its wait. Once.
    void whenWoken(DWORD thread, std::function<void()> step)
    {
        step_ = std::move(step);
        stepper_ = thread;
    }

    Journal readings;
    /// "wait 10000" for each sleep, with its limit.
    Journal sleeps;

private:
    Milliseconds doNow() override
    {
        const Milliseconds now = now_;
        readings.add(now);
        return now;
    }

    void doSleep(Milliseconds) override {}
    bool doWait(Event&, Milliseconds) override { return false; }

    /// Until woken, or until the time moves: both under `section`, so that neither is missed.
    void doWaitOn(Condition& condition, CriticalSection& section, Milliseconds limit) override
    {
        section_ = &section;
        sleepers_.push_back(&condition);
        sleeps.add("wait ", limit);
        condition.wait(section);
        std::erase(sleepers_, &condition);
        if (DWORD self = GetCurrentThreadId(); stepper_ == self && stepper_.compare_exchange_strong(self, 0))
            step_();
    }

    /// Just before the tick count wraps.
    std::atomic<Milliseconds> now_ = 0xFFFFFF00;
    std::atomic<CriticalSection*> section_ = nullptr;
    std::vector<Condition*> sleepers_; // under that section
    std::function<void()> step_;
    std::atomic<DWORD> stepper_ = 0;
};

} // namespace tavdex::test
