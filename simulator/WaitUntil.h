#pragma once

#include "foundation/sync/CriticalSection.h"

namespace tavdex::simulator {

/// Waits, holding `lock` once, until `done` is true or the time has run out. Answers `done`.
template <class Done>
bool waitUntil(Condition& changed, CriticalSection& lock, Milliseconds limit, Done done)
{
    const Milliseconds start = GetTickCount();
    for (Milliseconds elapsed = 0; !done() && elapsed < limit; elapsed = GetTickCount() - start)
        changed.wait(lock, limit - elapsed);
    return done();
}

} // namespace tavdex::simulator
