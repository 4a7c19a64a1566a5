#include "tasks/scan/HttpPostTask.h"

#include "devices/Borrowed.h"
#include "foundation/ScopeExit.h"
#include "foundation/log/Log.h"
#include "tasks/ExchangeDump.h"
#include "tasks/WorkerThread.h"

#include <winhttp.h>

namespace tavdex {

HttpPostTask::HttpPostTask(Device& device, Connectable& connection, std::string request, Data& response)
    : device_(device), connection_(connection), request_(std::move(request)), response_(response)
{}

Status HttpPostTask::doExecute()
{
    TracedCall trace("HttpPostTask::doExecute() handle=", device_.getHandle());
    if (!device_.getBidiAllowedFlag()) {
        trace.log("HttpPostTask::doExecute() Not currently supporting bidi, so return now");
        return ERROR_INVALID_FUNCTION;
    }

    try {
        return trace.result(runOnWorkerThread(this, &HttpPostTask::runMethod));
    } catch (const Win32Exception& exception) {
        logError("HttpPostTask::doExecute exception handle=", device_.getHandle(), " error=", exception.getCode());
        return exception.getCode();
    }
}

Status HttpPostTask::runMethod()
{
    response_.clear();
    Data request(request_);
    BorrowedVisitor post(device_, "httpPostVisitor");
    logDetail("HttpPostTask::runMethod() Device(", device_.getHandle());

    const Attachment listening(*this, device_);
    const Status status = post.sendThrough(connection_, request);
    if (status != ERROR_SUCCESS)
        logDetail("HttpPostTask::runMethod() Device(", device_.getHandle(), ") received no response");
    return status;
}

void HttpPostTask::doUpdate(Data& packet)
{
    const CriticalSection::Lock lock(updateLock_);
    response_ = packet;
    logDetail("HttpPostTask::doUpdate() Device(", device_.getHandle(),
              ") response=", ExchangeDump{asBytes(request_), packet.bytes()});
}

std::optional<Status> postToScanner(Scanner& scanner, const std::string& request, Data& response)
{
    const BorrowedConnection http(scanner, connection::ScanHttpPost);
    if (http.open() != ERROR_SUCCESS)
        return std::nullopt;

    const ScopeExit close([&] { ignoreFailure([&] { http.close(); }); });
    return HttpPostTask(scanner, *http, request, response).doExecute();
}

bool isUnreachable(Status postStatus)
{
    return postStatus == ERROR_WINHTTP_CANNOT_CONNECT || postStatus == ERROR_WINHTTP_TIMEOUT;
}

} // namespace tavdex
