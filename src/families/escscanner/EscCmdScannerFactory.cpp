#include "families/escscanner/EscCmdScannerFactory.h"

#include "families/escscanner/EscCmdScanner.h"
#include "foundation/log/Log.h"

namespace tavdex {

using EscCmdScannerSession = FamilySession<ScannerSession, EscCmdScanner>;

EscCmdScannerFactory::EscCmdScannerFactory(bool registerIt)
    : DeviceFactory(NYX_FAMILY_KEL_SCANNER, DeviceKind::Scanner, registerIt)
{}

std::unique_ptr<ScannerSession> EscCmdScannerFactory::doMakeScanner(const std::string& properties)
{
    const TracedCall trace("EscCmdScannerFactory::doMakeScanner() ", properties);
    return make<EscCmdScannerSession>(properties);
}

std::unique_ptr<Device> EscCmdScannerFactory::doMakeDevice(const std::string& properties)
{
    const TracedCall trace("EscCmdScannerFactory::doMakeDevice() ", properties);
    return make<EscCmdScanner>(properties);
}

} // namespace tavdex
