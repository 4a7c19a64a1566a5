#include "families/escscanner/EscCmdScannerStates.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"

namespace tavdex {

constinit EscCmdScannerOpen EscCmdScannerOpen::instance;

Status EscCmdScannerOpen::doStartJob(EscCmdScanner& scanner, ClientId, const char*)
{
    const BorrowedConnection bidi(scanner, connection::Bidi);
    const std::string go = describeReplaceable(scanner, "HScanGo", property::ScanStart);
    Data reply;
    if (const Status status = BidiTask(scanner, *bidi, go, reply).doExecute())
        return status;

    scanner.setState(EscCmdScannerScanning::instance);

    // Unless a callback has closed the scanner on hearing of the scan.
    if (const EscCmdScannerState* now = &scanner.getState(); now != &EscCmdScannerClosed::instance && now != this)
        tellTransport(scanner, "startJobScanner");
    return ERROR_SUCCESS;
}

Status EscCmdScannerOpen::doExchangeData(EscCmdScanner& scanner, ClientId, Data& request, Data& response)
{
    return exchangeRawBytes(scanner, connection::Bidi, request, response);
}

void EscCmdScannerOpen::doEnterState(EscCmdScanner& scanner)
{
    logEntry(scanner);
    scanner.notify(scanner.getHandle(), std::string("EscCmdScannerOpen"));
}

void EscCmdScannerOpen::doAccept(EscCmdScanner& scanner, Stay, Data& data)
{
    scanner.notify(data);
    deliverToClients(scanner, data);
}

} // namespace tavdex
