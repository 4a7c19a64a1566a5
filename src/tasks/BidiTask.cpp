#include "tasks/BidiTask.h"

#include "foundation/log/Log.h"
#include "foundation/registry/Settings.h"
#include "tasks/ExchangeDump.h"

namespace tavdex {

namespace {

/// For a command that goes out during the tear-down: its reply would be dropped anyway.
constexpr Milliseconds kNoWait = 1;

} // namespace

BidiTask::BidiTask(Device& device, Connectable& connection, const std::string& commandProperties, Data& response,
                   InTearDown inTearDown)
    : command_(commandProperties), response_(response), device_(device), connection_(connection),
      inTearDown_(inTearDown)
{}

template <class... Pieces>
void BidiTask::logExchange(const char* operation, const Pieces&... pieces)
{
    logTo(component::Bidi, level::Detail, "BidiTask::", operation, "() Device(", device_.getHandle(), ") ", pieces...);
}

Status BidiTask::doExecute()
{
    TracedCall trace("BidiTask::doExecute() handle=", device_.getHandle());
    if (!device_.getBidiAllowedFlag()) {
        trace.log("BidiTask::doExecute() Not currently supporting bidi, so return now");
        return ERROR_INVALID_FUNCTION;
    }

    const Status status = runOnWorkerThread(this, &BidiTask::runMethod, inTearDown_);
    if (status == ERROR_SUCCESS && command_->isRejected(response_)) {
        trace.log(" resp: ", ExchangeDump{command_->bytes(), response_.bytes()}, " command rejected");
        return trace.result(ERROR_BAD_COMMAND);
    }
    return trace.result(status);
}

Status BidiTask::runMethod()
{
    if (!command_) {
        logTo(component::COMServer, level::Error, "Task::runMethod() command pointer is null");
        return ERROR_INVALID_FUNCTION;
    }
    if (command_->getSize() == 0)
        return ERROR_INVALID_FUNCTION;

    response_.clear();
    Data request = *command_;
    {
        const Attachment listening(*this, device_);
        BorrowedVisitor exchange(device_, "bidiDataVisitor");
        Milliseconds timeout = device_.takeTempBidiTimeout();
        // A setting that cannot be read leaves 0, which leaves the visitor its own default.
        if (timeout == 0)
            Settings().getOrCreateLong(section::Settings, "BidiTimeout", timeout, Visitor::kDefaultTimeout,
                                       Scope::Local);
        exchange->setTimeout(ServiceScope::isClosing() ? kNoWait : timeout);

        logExchange("runMethod", "sent=", ExchangeDump{command_->bytes(), request.bytes()});
        if (const Status status = exchange.sendThrough(connection_, request)) {
            logExchange("runMethod", "received no response");
            return status;
        }
    }
    // Read after the detach, since the command may set it while it looks at a reply.
    return command_->getStatus();
}

void BidiTask::doUpdate(Data& data)
{
    const CriticalSection::Lock lock(updateLock_);
    if (!command_->expectsResponse()) {
        detachFrom(&device_);
        logExchange("doUpdate", "no response is expected");
    } else if (command_->isReply(data)) {
        response_ = data;
        onReply();
        detachFrom(&device_);
        logExchange("doUpdate", "response=", ExchangeDump{command_->bytes(), data.bytes()});
    }
}

} // namespace tavdex
