#pragma once

#include "tasks/printer/PrintJobTasks.h"

namespace tavdex {

/// Asks the transport for a printer's status cache.
class CacheTask : public PrinterTask, public Observer
{
public:
    /// The unread bytes of `buffer` are the room for the reply. They become the reply, without its NPA header.
    CacheTask(Printer& printer, Connectable& connection, Data& buffer)
        : PrinterTask(printer, connection), buffer_(buffer)
    {}

    /// ERROR_TIMEOUT when no reply came that fits.
    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& data) override;

private:
    Status query();

    std::atomic<bool> received_ = false;
    Data& buffer_;
    /// Serializes the updates of a transport that has several threads.
    CriticalSection updateLock_;
};

} // namespace tavdex
