#pragma once

#include "foundation/Types.h"

namespace tavdex {

class Condition;
class CriticalSection;
class Event;

/// The library's one source of time: every built-in pause, interval and deadline goes through it.
class Clock : NonCopyable
{
public:
    /// The system's tick count. It wraps, so compare differences, never two readings.
    static Milliseconds now();
    static Milliseconds since(Milliseconds start) { return now() - start; }
    static void sleep(Milliseconds duration);
    /// A pause that `wake` can end early. Answers as `Event::wait` does.
    static bool wait(Event& wake, Milliseconds limit);
    /// A wait for `condition`, under `section`, that ends after `limit` at the latest. May end early, so wait in a
    /// loop.
    static void wait(Condition& condition, CriticalSection& section, Milliseconds limit);

protected:
    Clock() = default;
    virtual ~Clock() = default;

    /// Puts another clock in the system's place; null brings that back.
    static void install(Clock* clock);

private:
    virtual Milliseconds doNow() = 0;
    virtual void doSleep(Milliseconds duration) = 0;
    virtual bool doWait(Event& wake, Milliseconds limit) = 0;
    /// Another clock may move its time in jumps, so by default the wait looks at it again each millisecond.
    virtual void doWaitOn(Condition& condition, CriticalSection& section, Milliseconds limit);
};

} // namespace tavdex
