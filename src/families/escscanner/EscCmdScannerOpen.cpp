#include "families/escscanner/EscCmdScannerStates.h"
#include "families/escscanner/EscRecord.h"
#include "foundation/ScopeExit.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"

namespace tavdex {
namespace {

class StartScanTask : public BidiTask
{
public:
    StartScanTask(EscCmdScanner& scanner, Connectable& connection, const std::string& command, Data& reply)
        : BidiTask(scanner, connection, command, reply), start_(scanner.getScanStart())
    {}

private:
    void onReply() override { start_.noteReply(); }

    ScanStart& start_;
};

/// For a transport's thread that saw the scanner Open, and an end that no start under way has kept. False when there is
/// no scan to end.
bool endStartedScan(EscCmdScanner& scanner)
{
    // The start may have gone through since.
    const EscCmdScanner::Stay now = scanner.getStay();
    if (now.state != &EscCmdScannerScanning::instance)
        return false;
    scanner.setStateIfStill(now, EscCmdScannerEndJobPending::instance);
    return true;
}

} // namespace

constinit EscCmdScannerOpen EscCmdScannerOpen::instance;

Status EscCmdScannerOpen::doStartJob(EscCmdScanner& scanner, ClientId, const char*)
{
    const BorrowedConnection bidi(scanner, connection::Bidi);
    const std::string go = describeReplaceable(scanner, "HScanGo", property::ScanStart);
    Data reply;
    ScanStart& start = scanner.getScanStart();
    start.begin();
    const ScopeExit finished([&] { start.finish(); });
    if (const Status status = StartScanTask(scanner, *bidi, go, reply).doExecute())
        return status;

    scanner.setState(EscCmdScannerScanning::instance);

    // Unless a callback has ended the job or closed the scanner on hearing of the scan.
    if (!scanner.isIn(EscCmdScannerClosed::instance) && !scanner.isIn(*this))
        tellTransport(scanner, "startJobScanner");

    if (start.finish() && scanner.isIn(EscCmdScannerScanning::instance))
        scanner.setState(EscCmdScannerEndJobPending::instance);
    return ERROR_SUCCESS;
}

Status EscCmdScannerOpen::doExchangeData(EscCmdScanner& scanner, ClientId, Data& request, Data& response)
{
    return exchangeRawBytes(scanner, connection::Bidi, request, response);
}

void EscCmdScannerOpen::doEnterState(EscCmdScanner& scanner)
{
    EscCmdScannerConnected::doEnterState(scanner);
    scanner.notify(scanner.getHandle(), std::string("EscCmdScannerOpen"));
}

void EscCmdScannerOpen::doAccept(EscCmdScanner& scanner, Stay, Data& data)
{
    const bool endsScan = EscRecord(data.bytes()).endsScan();
    if (scanner.getScanStart().pass(endsScan, [&] { scanner.notify(data); }))
        endStartedScan(scanner);
    deliverToClients(scanner, data);
}

Status EscCmdScannerOpen::doOnConnectionLost(EscCmdScanner& scanner, Stay seen)
{
    if (!scanner.getScanStart().noteEnd() && !endStartedScan(scanner))
        return EscCmdScannerConnected::doOnConnectionLost(scanner, seen);
    reportScanStopped(scanner);
    return ERROR_SUCCESS;
}

} // namespace tavdex
