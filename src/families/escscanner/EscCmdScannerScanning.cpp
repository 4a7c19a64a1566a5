#include "families/escscanner/EscCmdScannerStates.h"
#include "families/escscanner/EscRecord.h"
#include "foundation/log/Log.h"

namespace tavdex {

constinit EscCmdScannerScanning EscCmdScannerScanning::instance;

Status EscCmdScannerScanning::doCancelJob(EscCmdScanner& scanner, ClientId)
{
    scanner.setState(EscCmdScannerCancel::instance);
    return ERROR_SUCCESS;
}

void EscCmdScannerScanning::doEnterState(EscCmdScanner& scanner)
{
    logDetail("EscCmdScannerScanning::doEnterState() handle=", scanner.getHandle());
    notifyPerformance(scanner, NYX_SCAN_STARTED);
}

void EscCmdScannerScanning::doAccept(EscCmdScanner& scanner, Stay seen, Data& data)
{
    // The state goes first, so that a client can end the job as soon as it sees the record.
    if (EscRecord(data.bytes()).endsScan())
        scanner.setStateIfStill(seen, EscCmdScannerEndJobPending::instance);
    deliverToClients(scanner, data);
}

Status EscCmdScannerScanning::doOnConnectionLost(EscCmdScanner& scanner, Stay seen)
{
    logDetail("EscCmdScannerScanning::doOnConnectionLost() handle=", scanner.getHandle());
    return endScanUnreachable(scanner, seen);
}

} // namespace tavdex
