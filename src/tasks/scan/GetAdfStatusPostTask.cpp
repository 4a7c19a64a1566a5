#include "tasks/scan/GetAdfStatusPostTask.h"

#include "foundation/ScopeExit.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "tasks/scan/HttpPostTask.h"

namespace tavdex {
namespace {

constexpr char kRequest[] = "GETADFSTATUS";

} // namespace

Status GetAdfStatusPostTask::doExecute()
{
    const TracedCall trace("GetAdfStatusPostTask::doExecute()");
    std::string saved = scanner_.getProperties();
    const ScopeExit restore([&] { ignoreFailure([&] { scanner_.setProperties(saved); }); });

    Data response;
    if (const Status status = query(response))
        return status;
    return PropertyAccessor::setString(saved, property::GetAdfStatus, printableText(response.bytes(), false));
}

Status GetAdfStatusPostTask::query(Data& response)
{
    const auto postWith = [&](const char* descriptor, const char* value) {
        scanner_.editProperties([&](std::string& text) { PropertyAccessor::setString(text, descriptor, value); });
        return postToScanner(scanner_, kRequest, response);
    };

    const Status status = postWith(property::HttpPostType, kRequest).value_or(ERROR_INVALID_PARAMETER);
    if (!isUnreachable(status))
        return status;

    logDetail("Couldn't connect on 80, retrying via HTTPS");
    return postWith(property::HttpPostSecureFlag, scheme::Https).value_or(status);
}

} // namespace tavdex
