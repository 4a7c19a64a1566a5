#pragma once

#include "foundation/sync/ServiceScope.h"
#include "foundation/sync/Thread.h"

namespace tavdex {

/// Runs a task's exchange on a thread of its own, and answers its status once that thread has ended. Once the tear-down
/// has begun, the exchange is not sent, and answers as its time-out would.
template <class T>
Status runOnWorkerThread(T* task, Status (T::*method)())
{
    if (ServiceScope::isClosing())
        return ERROR_TIMEOUT;

    RunnableMethod<T> body(task, method);
    Thread worker(body);
    worker.startAndWait();

    Status status = ERROR_SUCCESS;
    worker.getExitCode(status);
    return status;
}

} // namespace tavdex
