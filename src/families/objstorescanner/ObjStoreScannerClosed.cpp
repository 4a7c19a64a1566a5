#include "devices/Borrowed.h"
#include "families/objstorescanner/ObjStoreScannerStates.h"
#include "foundation/ScopeExit.h"
#include "foundation/log/Log.h"

namespace tavdex {

constinit ObjStoreScannerClosed ObjStoreScannerClosed::instance;

Status ObjStoreScannerClosed::doOpen(ObjStoreScanner& scanner)
{
    TracedCall trace("ObjStoreScannerClosed::doOpen(handle=", scanner.getHandle(), ")");
    const BorrowedConnection bidi(scanner, connection::ScanBidi);
    Status status = WSAEADDRINUSE;
    for (int attempts = 0; attempts < kMaxOpenAttempts && status == WSAEADDRINUSE; ++attempts)
        status = bidi.open();
    if (status != ERROR_SUCCESS)
        return trace.result(status);
    ScopeExit closeAgain([&] { ignoreFailure([&] { bidi.close(); }); });

    const BorrowedConnection data(scanner, connection::ScanData);
    status = data.open();
    if (status != ERROR_SUCCESS)
        return trace.result(status);

    closeAgain.dismiss();
    bidi.persist(true);
    data.persist(true);
    scanner.setOpenCount(1);
    scanner.setState(ObjStoreScannerOpen::instance);
    return trace.result(ERROR_SUCCESS);
}

Status ObjStoreScannerClosed::doClose(ObjStoreScanner& scanner)
{
    TracedCall trace("ObjStoreScannerClosed::doClose(handle=", scanner.getHandle(), ")");
    return trace.result(ERROR_SUCCESS);
}

void ObjStoreScannerClosed::doEnterState(ObjStoreScanner& scanner)
{
    logDetail("ObjStoreScannerClosed::doEnterState(handle=", scanner.getHandle(), ")");
}

} // namespace tavdex
