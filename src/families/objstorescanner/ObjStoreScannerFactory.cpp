#include "families/objstorescanner/ObjStoreScannerFactory.h"

#include "families/objstorescanner/ObjStoreScanner.h"
#include "foundation/log/Log.h"

namespace tavdex {

using ObjStoreScannerSession = FamilySession<ScannerSession, ObjStoreScanner>;

ObjStoreScannerFactory::ObjStoreScannerFactory(bool registerIt)
    : DeviceFactory(NYX_FAMILY_ORV_SCANNER, DeviceKind::Scanner, registerIt)
{}

std::unique_ptr<ScannerSession> ObjStoreScannerFactory::doMakeScanner(const std::string& properties)
{
    const TracedCall trace("ObjStoreScannerFactory::doMakeScanner() ", properties);
    return make<ObjStoreScannerSession>(properties);
}

std::unique_ptr<Device> ObjStoreScannerFactory::doMakeDevice(const std::string& properties)
{
    // Readers of the log know this call by the name of another.
    const TracedCall trace("OrvPrinterFactory::doMakeDevice() ", properties);
    return make<ObjStoreScanner>(properties);
}

} // namespace tavdex
