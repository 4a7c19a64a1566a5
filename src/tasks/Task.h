#pragma once

#include "foundation/Types.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/system/Clock.h"

namespace tavdex {

/// One operation on a device. A state builds it on its stack, runs `doExecute` once and destroys it. The device and the
/// connection that it is given stay the caller's.
///
/// A task that waits for the device's reply is also an `Observer`, attached to the device only while it waits.
class Task : NonCopyable
{
public:
    virtual ~Task() = default;
    virtual Status doExecute() { return status::InvalidFunction; }
};

/// The pause before a device is asked again. False, without a pause, once the tear-down has begun: nobody waits for
/// the answer then.
inline bool pauseBeforeAskingAgain(Milliseconds duration)
{
    if (ServiceScope::isClosing())
        return false;
    Clock::sleep(duration);
    return !ServiceScope::isClosing();
}

/// For steps that a device may not support, and that its job can do without.
inline Status ignoringUnsupported(Status result)
{
    return result == status::InvalidFunction ? status::Success : result;
}

} // namespace tavdex
