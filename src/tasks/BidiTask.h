#pragma once

#include "devices/Borrowed.h"
#include "plugins/interpreters/BorrowedCommand.h"
#include "tasks/Task.h"
#include "tasks/WorkerThread.h"

namespace tavdex {

/// Sends one interpreter command to a device and waits for its reply, which arrives on a transport's thread.
class BidiTask : public Task, public Observer
{
public:
    /// `response` receives the reply, and is left empty when none is recognized.
    BidiTask(Device& device, Connectable& connection, const std::string& commandProperties, Data& response,
             InTearDown inTearDown = InTearDown::Skip);

    /// ERROR_INVALID_FUNCTION while the device allows no exchange and for a command without bytes, ERROR_BAD_COMMAND
    /// when the device rejects the command, and otherwise the status of the transport or the interpreter.
    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& data) override;

private:
    /// On the transport's thread, before the next block arrives and before `doExecute` returns.
    virtual void onReply() {}

    Status runMethod();

    template <class... Pieces>
    void logExchange(const char* operation, const Pieces&... pieces);

    BorrowedCommand command_;
    Data& response_;
    Device& device_;
    Connectable& connection_;
    const InTearDown inTearDown_;
    /// Serializes the updates of a transport that has several threads.
    CriticalSection updateLock_;
};

/// A client's own bytes, exchanged over the named connection of a device of any kind.
template <class Kind>
Status exchangeRawBytes(Kind& device, const char* connectionName, const Data& request, Data& response)
{
    const BorrowedConnection connection(device, connectionName);
    return BidiTask(device, *connection, describeRawCommand(request.bytes()), response).doExecute();
}

} // namespace tavdex
