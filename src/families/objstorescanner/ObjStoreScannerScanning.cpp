#include "devices/Upcalls.h"
#include "families/objstorescanner/ObjStoreScannerStates.h"
#include "foundation/log/Log.h"

namespace tavdex {
namespace {

constexpr auto kFeed = upcall::ScannerFeed::ScanData;

} // namespace

constinit ObjStoreScannerScanning ObjStoreScannerScanning::instance;

Status ObjStoreScannerScanning::doOpen(ObjStoreScanner& scanner)
{
    scanner.addOpen();
    logDetail("ObjStoreScannerScanning::doOpen(handle=", scanner.getHandle(), ") rc=VTX_ERROR_SUCCESS.");
    return ERROR_SUCCESS;
}

Status ObjStoreScannerScanning::doEndJob(ObjStoreScanner& scanner, ClientId clientId)
{
    TracedCall trace("ObjStoreScannerScanning::doEndJob(handle=", scanner.getHandle(), ", clientId=", clientId, ")");
    scanner.setState(ObjStoreScannerOpen::instance);
    return trace.result(ERROR_SUCCESS);
}

Status ObjStoreScannerScanning::doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration& registration)
{
    // Readers of the log know this call by the name of a state that does not exist.
    logDetail("ObjStoreScannerScanCanceled::doRegisterForAsyncData(handle=", scanner.getHandle(), ")");
    return upcall::registerScannerClient(kFeed, scanner.getHandle(), registration);
}

Status ObjStoreScannerScanning::doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId clientId)
{
    logDetail("ObjStoreScannerScanning::doUnregisterForAsyncData(handle=", scanner.getHandle(), ")");
    return upcall::unregisterScannerClient(kFeed, scanner.getHandle(), clientId);
}

void ObjStoreScannerScanning::doAccept(ObjStoreScanner& scanner, Data& data)
{
    upcall::deliverScannerData(kFeed, scanner.getHandle(), data);
}

} // namespace tavdex
