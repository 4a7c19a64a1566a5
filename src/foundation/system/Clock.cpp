#include "foundation/system/Clock.h"

#include "foundation/sync/CriticalSection.h"
#include "foundation/sync/Event.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace tavdex {
namespace {

std::atomic<Clock*> installed;

} // namespace

Milliseconds Clock::now()
{
    Clock* clock = installed;
    return clock ? clock->doNow() : GetTickCount();
}

void Clock::sleep(Milliseconds duration)
{
    if (Clock* clock = installed)
        clock->doSleep(duration);
    else
        Sleep(duration);
}

bool Clock::wait(Event& wake, Milliseconds limit)
{
    Clock* clock = installed;
    return clock ? clock->doWait(wake, limit) : wake.wait(limit);
}

void Clock::wait(Condition& condition, CriticalSection& section, Milliseconds limit)
{
    if (Clock* clock = installed)
        clock->doWaitOn(condition, section, limit);
    else
        condition.wait(section, limit);
}

void Clock::doWaitOn(Condition& condition, CriticalSection& section, Milliseconds limit)
{
    condition.wait(section, std::min<Milliseconds>(limit, 1));
}

void Clock::install(Clock* clock)
{
    installed = clock;
}

} // namespace tavdex
