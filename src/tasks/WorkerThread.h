#pragma once

#include "foundation/sync/ServiceScope.h"
#include "foundation/sync/Thread.h"

namespace tavdex {

/// What becomes of an exchange once the tear-down has begun, when nobody waits for a device's reply any more.
enum class InTearDown {
    /// It is not sent, and answers as its time-out would.
    Skip,
    /// It goes out all the same, for it gives the device back what a job took: the job's end, the unlock. Its sender
    /// does not wait for the reply.
    Send,
};

/// Runs a task's exchange on a thread of its own, and answers its status once that thread has ended.
template <class T>
Status runOnWorkerThread(T* task, Status (T::*method)(), InTearDown inTearDown = InTearDown::Skip)
{
    if (inTearDown == InTearDown::Skip && ServiceScope::isClosing())
        return ERROR_TIMEOUT;

    RunnableMethod<T> body(task, method);
    Thread worker(body);
    worker.startAndWait();

    Status status = ERROR_SUCCESS;
    worker.getExitCode(status);
    return status;
}

} // namespace tavdex
