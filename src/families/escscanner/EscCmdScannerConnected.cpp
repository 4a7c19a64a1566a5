#include "devices/Borrowed.h"
#include "devices/Upcalls.h"
#include "families/escscanner/EscCmdScannerStates.h"
#include "foundation/text/Properties.h"
#include "plugins/interpreters/BorrowedCommand.h"
#include "plugins/interpreters/Interpreters.h"

namespace tavdex {
namespace {

constexpr auto kFeed = upcall::ScannerFeed::StatusRecords;

std::string describeScanStopped(EscCmdScanner& scanner)
{
    if (const auto replacement = scanner.findJobString(property::AioCommError))
        return describeRawCommand(replacement->bytes());

    std::string description = describeCommand(interpreter::Esc, "PStatus");
    PropertyAccessor::setLong(description, property::AioScanStopped, 1);
    return description;
}

} // namespace

Status EscCmdScannerConnected::doOpen(EscCmdScanner& scanner)
{
    scanner.addOpen();
    return ERROR_SUCCESS;
}

Status EscCmdScannerConnected::doClose(EscCmdScanner& scanner)
{
    if (!scanner.removeOpen())
        return ERROR_SUCCESS;

    // The state goes first: the close may wait for a transport's thread that is itself waiting to end the scan.
    scanner.setState(EscCmdScannerClosed::instance);
    return closeAndUnpersist(scanner, connection::Bidi);
}

Status EscCmdScannerConnected::doRegisterForAsyncData(EscCmdScanner& scanner, ClientRegistration& registration)
{
    return upcall::registerScannerClient(kFeed, scanner.getHandle(), registration);
}

Status EscCmdScannerConnected::doUnregisterForAsyncData(EscCmdScanner& scanner, ClientId clientId)
{
    return upcall::unregisterScannerClient(kFeed, scanner.getHandle(), clientId);
}

std::string EscCmdScannerConnected::describeReplaceable(EscCmdScanner& scanner, const char* commandName,
                                                        const char* jobString)
{
    const auto replacement = scanner.findJobString(jobString);
    return replacement ? describeRawCommand(interpreter::Esc, replacement->bytes())
                       : describeCommand(interpreter::Esc, commandName);
}

void EscCmdScannerConnected::deliverToClients(EscCmdScanner& scanner, Data& record)
{
    upcall::deliverScannerData(kFeed, scanner.getHandle(), record);
}

void EscCmdScannerConnected::reportScanStopped(EscCmdScanner& scanner)
{
    deliverToClients(scanner, *BorrowedCommand(describeScanStopped(scanner)));
}

Status EscCmdScannerConnected::endScanUnreachable(EscCmdScanner& scanner, Stay seen)
{
    scanner.setStateIfStill(seen, EscCmdScannerEndJobPending::instance);
    // Also when a client was quicker: one that has just canceled now waits for a record that the scanner cannot send.
    reportScanStopped(scanner);
    return ERROR_SUCCESS;
}

Status EscCmdScannerConnected::finishJob(EscCmdScanner& scanner)
{
    scanner.setState(EscCmdScannerOpen::instance);
    tellTransport(scanner, "endJobScanner");
    return ERROR_SUCCESS;
}

void EscCmdScannerConnected::tellTransport(EscCmdScanner& scanner, const char* visitorName)
{
    ignoreFailure([&] {
        const BorrowedConnection bidi(scanner, connection::Bidi);
        BorrowedVisitor(scanner, visitorName).sendThrough(*bidi);
    });
}

void EscCmdScannerConnected::notifyPerformance(EscCmdScanner& scanner, std::uint32_t notificationId)
{
    if (!scanner.getScanPerformanceNotifications())
        return;
    Notification notification(NYX_CATEGORY_SCAN_PERFORMANCE, notificationId);
    ignoreFailure([&] { scanner.notifyPrinter(notification); });
}

} // namespace tavdex
