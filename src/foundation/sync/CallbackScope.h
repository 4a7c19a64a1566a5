#pragma once

#include "foundation/Types.h"

namespace tavdex {

/// Marks the calling thread as running a client's callback for an event.
///
/// Such a thread holds locks of the library, and may call any export: the lock order no longer holds for it. So it must
/// not wait blindly for other threads (see `OperationLock`).
class CallbackScope : NonCopyable
{
public:
    CallbackScope();
    ~CallbackScope();

    static bool isActive();

private:
    void* outer_;
};

/// Calls a client's callback, unless it is null.
template <class Callback, class... Arguments>
void callClient(Callback callback, Arguments... arguments)
{
    if (!callback)
        return;
    const CallbackScope scope;
    callback(arguments...);
}

} // namespace tavdex
