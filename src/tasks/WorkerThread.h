#pragma once

#include "foundation/sync/Thread.h"

namespace tavdex {

/// Runs a task's exchange on a thread of its own, and answers its status once that thread has ended.
template <class T>
Status runOnWorkerThread(T* task, Status (T::*method)())
{
    RunnableMethod<T> body(task, method);
    Thread worker(body);
    worker.startAndWait();

    Status status = ERROR_SUCCESS;
    worker.getExitCode(status);
    return status;
}

} // namespace tavdex
