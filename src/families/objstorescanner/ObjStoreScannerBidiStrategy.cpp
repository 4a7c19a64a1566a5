#include "families/objstorescanner/ObjStoreScannerBidiStrategy.h"

#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"
#include "tasks/ExchangeDump.h"
#include "tasks/scan/HttpPostTask.h"

#include <winhttp.h>

namespace tavdex {

Status ObjStoreScannerBidiStrategy::exchange(Scanner& scanner, ClientId clientId, Data& request, Data& response)
{
    const ScanProfile profile(asText(request.bytes()));
    if (!profile.isHttpPost())
        return exchangeData(scanner, clientId, request, response);

    logDetail("scanProfile= ", [&] { return withoutPassword(printableText(request.bytes(), false)); });
    return exchangeDataHttpPost(scanner, clientId, profile, response);
}

Status ObjStoreScannerBidiStrategy::exchangeData(Scanner& scanner, ClientId clientId, Data& request, Data& response)
{
    const TracedCall trace("ObjStoreScannerBidiStrategy::exchangeData(handle=", scanner.getHandle(),
                           ", clientId=", clientId, ")");
    const Status status = exchangeRawBytes(scanner, connection::ScanBidi, request, response);
    logDetail("response=", ExchangeDump{request.bytes(), response.bytes(), ExchangeDump::Form::Printable});
    return status;
}

Status ObjStoreScannerBidiStrategy::exchangeDataHttpPost(Scanner& scanner, ClientId clientId,
                                                         const ScanProfile& profile, Data& response)
{
    const TracedCall trace("ObjStoreScannerBidiStrategy::exchangeDataHttpPost(handle=", scanner.getHandle(),
                           ", clientId=", clientId, ")");
    std::string properties = scanner.getProperties();
    if (profile.hasCredentials() || profile.acceptAnyCertificate() || profile.acceptCertificateAlways()) {
        if (PropertyAccessor::findString(properties, property::HttpPostSecureFlag) != scheme::Http)
            PropertyAccessor::setString(properties, property::HttpPostSecureFlag, scheme::Https);
        applyHttpPostSettings(profile, properties);
        scanner.setProperties(properties);
    }

    PostRetryState retry{profile};
    for (int posts = 0; posts < kMaxPosts && !retry.done; ++posts) {
        const std::optional<Status> status = postToScanner(scanner, profile.getData(), response);
        if (!status)
            break;
        postWithRetry(retry, *status, properties, scanner);
    }
    return retry.result;
}

void ObjStoreScannerBidiStrategy::postWithRetry(PostRetryState& retry, Status status, std::string& properties,
                                                Scanner& scanner)
{
    const auto flag = PropertyAccessor::findString(properties, property::HttpPostSecureFlag);
    const auto retryOver = [&](const char* scheme) {
        PropertyAccessor::setString(properties, property::HttpPostSecureFlag, scheme);
        scanner.setProperties(properties);
    };
    const auto finish = [&](Status result) {
        retry.result = result;
        retry.done = true;
    };

    if (status == ERROR_SUCCESS) {
        finish(ERROR_SUCCESS);
    } else if (status == ERROR_WINHTTP_SECURE_FAILURE) {
        logDetail("HTTPS Certificate Error");
        finish(ERROR_NO_MATCH);
    } else if (status == HTTP_STATUS_DENIED && !flag) {
        retryOver(scheme::Https);
    } else if (status == HTTP_STATUS_DENIED) {
        finish(flag == scheme::Http ? ERROR_LOGON_FAILURE : ERROR_ACCESS_DENIED);
    } else if (isUnreachable(status) && !flag) {
        logDetail("Couldn't connect on 80, retrying via HTTPS");
        retryOver(scheme::Https);
    } else if (isUnreachable(status) && flag == scheme::Https) {
        logDetail("Couldn't connect via HTTPS, retrying via HTTP");
        retryOver(scheme::Http);
    } else if (isUnreachable(status)) {
        logDetail("Couldn't connect at all, clearing cached flags");
        PropertyAccessor::remove(properties, property::HttpPostSecureFlag);
        scanner.setProperties(properties);
        finish(ERROR_GEN_FAILURE);
    } else if (status == HTTP_STATUS_SERVICE_UNAVAIL) {
        logDetail(status, " Error on HTTP, retrying via HTTPS");
        applyHttpPostSettings(retry.profile, properties);
        retryOver(scheme::Https);
    } else {
        logDetail("Unswitched error in ObjStoreScannerBidiStrategy: ", status);
        finish(status);
    }
}

void ObjStoreScannerBidiStrategy::applyHttpPostSettings(const ScanProfile& profile, std::string& properties)
{
    if (!profile.isHttpPost())
        return;

    if (profile.hasCredentials()) {
        PropertyAccessor::setString(properties, property::HttpPostUserName, profile.getUserName());
        PropertyAccessor::setString(properties, property::HttpPostPassword, profile.getPassword());
    }
    if (profile.acceptAnyCertificate())
        PropertyAccessor::setString(properties, property::HttpPostAcceptAnyCertificate, "TRUE");
    if (profile.acceptCertificateAlways())
        PropertyAccessor::setString(properties, property::HttpPostAcceptCertificatePermanently, "TRUE");
}

} // namespace tavdex
