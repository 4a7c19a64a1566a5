#pragma once

#include "foundation/Types.h"

namespace tavdex {

/// Run-down protection for the process-wide services: while an admitted scope lives, they are not torn down.
///
/// Every way into the library takes one: an export, a transport's call into a device, a pass of a background thread.
/// Outside the initialized span the scope is refused, and the caller turns back without touching any service. That is
/// what lets all code below use the singletons by plain reference.
class ServiceScope : NonCopyable
{
public:
    ServiceScope();
    ~ServiceScope();

    explicit operator bool() const { return admitted_; }

    /// Whether the calling thread has an admitted scope on its stack.
    static bool isHeld();
    /// From the start of a tear-down until the next `open`. Nobody waits for a device's answer then, since the calls
    /// under way have to end before the tear-down can go on.
    static bool isClosing();
    /// Sleeps for `duration` on the library's clock, or until a tear-down begins. False when one has: then nobody waits
    /// for what would come after the pause.
    static bool pause(Milliseconds duration);

    /// Admits scopes from now on.
    static void open();
    /// Refuses new scopes, tells the admitted ones to hurry, and waits for them to end. The calling thread must hold
    /// none.
    static void closeAndWait();

private:
    bool admitted_ = false;
};

} // namespace tavdex
