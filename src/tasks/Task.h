#pragma once

#include "foundation/Types.h"
#include "foundation/sync/ServiceScope.h"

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

/// The pause before a device is asked again. The tear-down cuts it short, or it is not taken, and then it answers
/// false: nobody waits for the answer any more.
inline bool pauseBeforeAskingAgain(Milliseconds duration)
{
    return ServiceScope::pause(duration);
}

/// For steps that a device may not support, and that its job can do without.
inline Status ignoringUnsupported(Status result)
{
    return result == status::InvalidFunction ? status::Success : result;
}

} // namespace tavdex
