#include "families/kelprinter/KelPrinterFactory.h"

#include "families/kelprinter/KelPrinterStates.h"

namespace tavdex {

using KelPrinterSession = FamilySession<PrinterSession, KelPrinter>;

KelPrinterFactory::KelPrinterFactory(bool registerIt)
    : DeviceFactory(NYX_FAMILY_KEL_PRINTER, DeviceKind::Printer, registerIt)
{}

std::unique_ptr<PrinterSession> KelPrinterFactory::doMakePrinter(const std::string& properties)
{
    logDetail("KelPrinterFactory::doMakePrinter() ", properties);
    return make<KelPrinterSession>(properties);
}

std::unique_ptr<Device> KelPrinterFactory::doMakeDevice(const std::string& properties)
{
    return make<KelPrinter>(properties);
}

} // namespace tavdex
