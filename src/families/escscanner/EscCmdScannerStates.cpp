#include "families/escscanner/EscCmdScannerStates.h"

#include "foundation/log/Log.h"

namespace tavdex {

Status EscCmdScannerState::doOpen(EscCmdScanner& scanner)
{
    return refuse(scanner, "doOpen");
}

Status EscCmdScannerState::doClose(EscCmdScanner& scanner)
{
    return refuse(scanner, "doClose");
}

Status EscCmdScannerState::doCancelJob(EscCmdScanner& scanner, ClientId)
{
    return refuse(scanner, "doCancelJob");
}

Status EscCmdScannerState::doStartJob(EscCmdScanner& scanner, ClientId, const char*)
{
    return refuse(scanner, "doStartJob");
}

Status EscCmdScannerState::doEndJob(EscCmdScanner& scanner)
{
    return refuse(scanner, "doEndJob");
}

Status EscCmdScannerState::doExchangeData(EscCmdScanner& scanner, ClientId, Data&, Data&)
{
    return refuse(scanner, "doExchangeData");
}

Status EscCmdScannerState::doRegisterForAsyncData(EscCmdScanner& scanner, ClientRegistration&)
{
    return refuse(scanner, "doRegisterForAsyncData");
}

Status EscCmdScannerState::doUnregisterForAsyncData(EscCmdScanner& scanner, ClientId)
{
    return refuse(scanner, "doUnregisterForAsyncData");
}

void EscCmdScannerState::doEnterState(EscCmdScanner& scanner)
{
    logDetail(name_, "::doEnterState(handle=", scanner.getHandle(), ")");
}

void EscCmdScannerState::doAccept(EscCmdScanner& scanner, Stay, Data& data)
{
    logDetail("EscCmdScannerState::doAccept(Scanner,Data) handle=", scanner.getHandle());
    data.setStatus(ERROR_INVALID_FUNCTION);
}

Status EscCmdScannerState::doOnConnectionLost(EscCmdScanner& scanner, Stay)
{
    return refuse(scanner, "doOnConnectionLost", " ");
}

Status EscCmdScannerState::refuse(EscCmdScanner& scanner, const char* operation, const char* gap) const
{
    logDetail(name_, "::", operation, "(handle=", scanner.getHandle(), gap, "rc=VTX_ERROR_INVALID_FUNCTION.");
    return ERROR_INVALID_FUNCTION;
}

} // namespace tavdex
