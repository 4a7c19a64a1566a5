#include "tasks/printer/CacheTask.h"

#include "devices/Borrowed.h"
#include "foundation/log/Log.h"
#include "foundation/sync/ServiceScope.h"
#include "tasks/printer/NpaCommands.h"

namespace tavdex {

Status CacheTask::doExecute()
{
    TracedCall trace("CacheTask::doExecute() handle=", printer().getHandle());
    const Status status = query();
    return trace.result(status == ERROR_SUCCESS && !received_ ? ERROR_TIMEOUT : status);
}

Status CacheTask::query()
{
    // Nobody waits for the reply once the tear-down has begun: the request answers as its time-out would.
    if (ServiceScope::isClosing())
        return ERROR_SUCCESS;

    BorrowedVisitor visitor(printer(), "cacheVisitor");
    received_ = false;
    const Attachment listening(*this, printer());
    return visitor.sendThrough(connection());
}

void CacheTask::doUpdate(Data& data)
{
    if (!BorrowedCommand(describeNpaCommand(kCacheQuery))->isReply(data))
        return;

    const CriticalSection::Lock lock(updateLock_);
    if (!buffer_.overwriteTail(data.getData(), data.getSize())) {
        logDetail("CacheTask::doUpdate() insufficient buffer space");
        return;
    }
    skipNpaHeader(buffer_);
    received_ = true;
}

} // namespace tavdex
