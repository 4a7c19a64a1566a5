#include "devices/Borrowed.h"
#include "families/objstorescanner/ObjStoreScannerBidiStrategy.h"
#include "families/objstorescanner/ObjStoreScannerStates.h"
#include "foundation/log/Log.h"

namespace tavdex {

Status ObjStoreScannerConnected::doClose(ObjStoreScanner& scanner)
{
    TracedCall trace(name_, "::doClose(handle=", scanner.getHandle(), ")");
    if (!scanner.removeOpen()) {
        logDetail(name_, "::doClose(handle=", scanner.getHandle(), ") openCount=", scanner.getOpenCount());
        return trace.result(ERROR_SUCCESS);
    }

    logDetail("ObjStoreScannerOpen::doClose(handle=", scanner.getHandle(), ") opencount=0");
    for (const char* name : {connection::ScanData, connection::ScanBidi})
        closeAndUnpersist(scanner, name);
    scanner.setState(ObjStoreScannerClosed::instance);
    return trace.result(ERROR_SUCCESS);
}

Status ObjStoreScannerConnected::doExchangeData(ObjStoreScanner& scanner, ClientId clientId, Data& in, Data& out)
{
    const TracedCall trace(name_, "::doExchangeData(handle=", scanner.getHandle(), ", clientId=", clientId, ")");
    // During a scan the reply goes to the clients, like all that the scanner sends.
    const OperationLock::DeviceWait waiting(scanner.getHandle());
    return ObjStoreScannerBidiStrategy::exchange(scanner, clientId, in, out);
}

void ObjStoreScannerConnected::doEnterState(ObjStoreScanner& scanner)
{
    logDetail(name_, "::doEnterState(handle=", scanner.getHandle(), ")");
}

} // namespace tavdex
