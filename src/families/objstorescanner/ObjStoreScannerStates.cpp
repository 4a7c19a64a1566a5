#include "families/objstorescanner/ObjStoreScannerStates.h"

#include "foundation/log/Log.h"

namespace tavdex {
namespace {

Status refuse(ObjStoreScanner& scanner, const char* operation, const char* gap = ") ")
{
    logDetail("ObjStoreScannerState::", operation, "(handle=", scanner.getHandle(), gap,
              "rc=VTX_ERROR_INVALID_FUNCTION.");
    return ERROR_INVALID_FUNCTION;
}

} // namespace

Status ObjStoreScannerState::doOpen(ObjStoreScanner& scanner)
{
    return refuse(scanner, "doOpen");
}

Status ObjStoreScannerState::doClose(ObjStoreScanner& scanner)
{
    return refuse(scanner, "doClose");
}

Status ObjStoreScannerState::doStartJob(ObjStoreScanner& scanner, ClientId, const char*)
{
    return refuse(scanner, "doStartJob");
}

Status ObjStoreScannerState::doEndJob(ObjStoreScanner& scanner, ClientId)
{
    return refuse(scanner, "doEndJob");
}

Status ObjStoreScannerState::doExchangeData(ObjStoreScanner& scanner, ClientId, Data&, Data&)
{
    return refuse(scanner, "doExchangeData");
}

Status ObjStoreScannerState::doGetJobString(ObjStoreScanner& scanner, const char*, std::string&)
{
    return refuse(scanner, "doGetJobString");
}

Status ObjStoreScannerState::doSetString(ObjStoreScanner& scanner, const char*, const std::string&)
{
    return refuse(scanner, "doSetString", "");
}

Status ObjStoreScannerState::doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration&)
{
    return refuse(scanner, "doRegisterForAsyncData");
}

Status ObjStoreScannerState::doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId)
{
    return refuse(scanner, "doUnregisterForAsyncData");
}

void ObjStoreScannerState::doEnterState(ObjStoreScanner& scanner)
{
    logDetail("ObjStoreScannerState::doEnterState(handle=", scanner.getHandle(), ") rc=VTX_ERROR_SUCCESS.");
}

void ObjStoreScannerState::doAccept(ObjStoreScanner& scanner, Data&)
{
    logDetail("ObjStoreScannerState::doAccept(handle=", scanner.getHandle(), ") rc=VTX_ERROR_SUCCESS.");
}

} // namespace tavdex
