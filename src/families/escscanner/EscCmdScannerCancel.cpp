#include "devices/Borrowed.h"
#include "families/escscanner/EscCmdScannerStates.h"
#include "families/escscanner/EscRecord.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "plugins/interpreters/BorrowedCommand.h"

namespace tavdex {

constinit EscCmdScannerCancel EscCmdScannerCancel::instance;

void EscCmdScannerCancel::doEnterState(EscCmdScanner& scanner)
{
    EscCmdScannerConnected::doEnterState(scanner);
    const BorrowedConnection bidi(scanner, connection::Bidi);
    bidi->write(*BorrowedCommand(describeReplaceable(scanner, "HScanAbort", property::ScanAbort)));
}

void EscCmdScannerCancel::doAccept(EscCmdScanner& scanner, Stay, Data& data)
{
    if (EscRecord(data.bytes()).acknowledgesAbort())
        deliverToClients(scanner, data);
}

Status EscCmdScannerCancel::doOnConnectionLost(EscCmdScanner& scanner, Stay seen)
{
    logDetail("EscCmdScannerCancel::doOnConnectionLost() handle=", scanner.getHandle());
    return endScanUnreachable(scanner, seen);
}

} // namespace tavdex
