#pragma once

#include "foundation/sync/CriticalSection.h"
#include "foundation/sync/Event.h"
#include "foundation/system/Clock.h"
#include "support/Journal.h"

namespace tavdex::test {

/// Takes the place of the library's clock for its scope, in tests that link the library's code directly. It must
/// outlive the library's threads.
///
/// A sleep passes at once, and moves the time on. A wait for an event lasts until the event comes or the test has
/// advanced the time far enough, unless the test lets waits run out.
class FakeClock : public Clock
{
public:
    explicit FakeClock(Milliseconds start = 1'000'000) : now_(start) { install(this); }
    ~FakeClock() override { install(nullptr); }

    void advance(Milliseconds duration) { now_ += duration; }
    /// From now on a wait for an event that has not come passes at once, as a sleep does.
    void letWaitsRunOut() { waitsRunOut_ = true; }

    /// "sleep 50" or "wait 15000" for each pause, as it begins.
    Journal pauses;

private:
    Milliseconds doNow() override { return now_; }

    void doSleep(Milliseconds duration) override
    {
        pauses.add("sleep ", duration);
        advance(duration);
    }

    bool doWait(Event& wake, Milliseconds limit) override
    {
        const Milliseconds start = now_;
        pauses.add("wait ", limit);
        if (waitsRunOut_) {
            if (wake.wait(0))
                return true;
            advance(limit);
            return false;
        }
        while (now_ - start < limit) {
            if (wake.wait(1))
                return true;
        }
        return false;
    }

    std::atomic<Milliseconds> now_;
    std::atomic<bool> waitsRunOut_ = false;
};

} // namespace tavdex::test
