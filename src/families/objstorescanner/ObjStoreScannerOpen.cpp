#include "devices/Borrowed.h"
#include "devices/Upcalls.h"
#include "families/objstorescanner/ObjStoreScannerBidiStrategy.h"
#include "families/objstorescanner/ObjStoreScannerStates.h"
#include "foundation/log/Log.h"
#include "foundation/text/Passwords.h"
#include "foundation/text/Properties.h"
#include "tasks/Task.h"
#include "tasks/scan/GetAdfStatusPostTask.h"
#include "tasks/scan/PermanentProfileTask.h"

namespace tavdex {
namespace {

/// Not the feed that this scanner's data goes to. Clients get those because the export registers them there as well.
constexpr auto kFeed = upcall::ScannerFeed::StatusRecords;

constexpr int kListeningPolls = 10;
constexpr Milliseconds kListeningPollInterval = 100;

bool waitUntilListening(Scanner& scanner, Connectable& connection)
{
    Data report;
    BorrowedVisitor poll(scanner, "getTcpConnectedStatus");
    for (int polls = 0; polls < kListeningPolls; ++polls) {
        report.clear();
        poll.sendThrough(connection, report);
        // Also after the poll that succeeds.
        const bool paused = pauseBeforeAskingAgain(kListeningPollInterval);
        if (PropertyAccessor::findLong(asText(report.bytes()), property::Listening).value_or(0) != 0)
            return true;
        if (!paused)
            return false;
    }
    return false;
}

Status getAdfStatus(Scanner& scanner, std::string& out)
{
    if (const Status status = GetAdfStatusPostTask(scanner).doExecute())
        return status;

    scanner.editProperties([&](std::string& properties) {
        const std::string answer = PropertyAccessor::findString(properties, property::GetAdfStatus).value_or("");
        PropertyAccessor::setString(out, property::GetAdfStatus, answer);
        PropertyAccessor::remove(properties, property::GetAdfStatus);
    });
    return ERROR_SUCCESS;
}

} // namespace

constinit ObjStoreScannerOpen ObjStoreScannerOpen::instance;

Status ObjStoreScannerOpen::doOpen(ObjStoreScanner& scanner)
{
    scanner.addOpen();
    logDetail("ObjStoreScannerOpen::doOpen(handle=", scanner.getHandle(), ") rc=0");
    return ERROR_SUCCESS;
}

Status ObjStoreScannerOpen::doStartJob(ObjStoreScanner& scanner, ClientId clientId, const char* parameters)
{
    TracedCall trace("ObjStoreScannerOpen::doStartJob((handle=", scanner.getHandle(), ", clientId=", clientId);
    if (parameters)
        logDetail("ObjStoreScannerOpen::doStartJob(handle=", scanner.getHandle(),
                  ") parameters=", [&] { return withoutPassword(parameters); });
    scanner.setState(ObjStoreScannerScanning::instance);
    return trace.result(ERROR_SUCCESS);
}

Status ObjStoreScannerOpen::doGetJobString(ObjStoreScanner& scanner, const char* key, std::string& out)
{
    TracedCall trace("ObjStoreScannerOpen::doGetJobString(handle=", scanner.getHandle(), ") Key=", key);
    if (equalsIgnoringCase(orEmpty(key), property::GetAdfStatus))
        return trace.result(getAdfStatus(scanner, out));
    if (!equalsIgnoringCase(orEmpty(key), property::HostInfo))
        return trace.result(ERROR_INVALID_PARAMETER);

    std::string hostInfo;
    if (const Status status = configureConnections(scanner, hostInfo))
        return trace.result(status);

    const Status status = PropertyAccessor::setString(out, property::HostInfo, hostInfo);
    if (trace.isEnabled())
        trace.log("Value= ", out);
    return trace.result(status);
}

Status ObjStoreScannerOpen::configureConnections(ObjStoreScanner& scanner, std::string& hostInfo)
{
    TracedCall trace("ObjStoreScannerOpen::configureConnections() ");
    const BorrowedConnection bidi(scanner, connection::ScanBidi);
    Data ipInfo;
    BorrowedVisitor getIpInfo(scanner, "getIpInfoVisitor");
    if (const Status status = getIpInfo.sendThrough(*bidi, ipInfo))
        return trace.result(status);

    const BorrowedConnection data(scanner, connection::ScanData);
    Data handedOver(ipInfo.bytes());
    BorrowedVisitor setIpInfo(scanner, "setIpInfoVisitor");
    if (const Status status = setIpInfo.sendThrough(*data, handedOver))
        return trace.result(status);

    if (!waitUntilListening(scanner, *data))
        return trace.result(ERROR_TIMEOUT);

    getIpInfo.sendThrough(*data);
    hostInfo = untilZero(asText(ipInfo.bytes()));
    return trace.result(ERROR_SUCCESS);
}

Status ObjStoreScannerOpen::doSetString(ObjStoreScanner& scanner, const char* descriptor, const std::string& value)
{
    if (!equalsIgnoringCase(orEmpty(descriptor), property::SetScanProfile))
        return ERROR_INVALID_PARAMETER;
    return PermanentProfileTask(scanner, value, ObjStoreScannerBidiStrategy::exchange).doExecute();
}

Status ObjStoreScannerOpen::doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration& registration)
{
    logDetail("ObjStoreScannerOpen::doRegisterForAsyncData(handle=", scanner.getHandle(), ")");
    return upcall::registerScannerClient(kFeed, scanner.getHandle(), registration);
}

Status ObjStoreScannerOpen::doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId clientId)
{
    logDetail("ObjStoreScannerOpen::doUnregisterForAsyncData(handle=", scanner.getHandle(), ")");
    return upcall::unregisterScannerClient(kFeed, scanner.getHandle(), clientId);
}

void ObjStoreScannerOpen::doAccept(ObjStoreScanner& scanner, Data& data)
{
    scanner.notify(data);
}

} // namespace tavdex
