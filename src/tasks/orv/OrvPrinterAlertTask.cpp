#include "tasks/orv/OrvPrinterAlertTask.h"

#include "devices/Borrowed.h"
#include "foundation/log/Log.h"
#include "tasks/printer/PrintJobTasks.h"

namespace tavdex {

Status OrvPrinterAlertTask::unregisterClient(ClientId clientId)
{
    const TracedCall trace("OrvPrinterAlertTask::unregisterClient(clientId=", clientId, ")");
    StartNpaModeTask(printer(), *BorrowedConnection(printer(), connection::Bidi)).doExecute();
    return PrinterAlertTask::unregisterClient(clientId);
}

} // namespace tavdex
