#include "families/orvprinter/OrvPrinterFactory.h"

#include "families/orvprinter/OrvPrinterStates.h"

namespace tavdex {

using OrvPrinterSession = FamilySession<PrinterSession, OrvPrinter>;

OrvPrinterFactory::OrvPrinterFactory(bool registerIt)
    : DeviceFactory(NYX_FAMILY_ORV_PRINTER, DeviceKind::Printer, registerIt)
{}

std::unique_ptr<PrinterSession> OrvPrinterFactory::doMakePrinter(const std::string& properties)
{
    logDetail("OrvPrinterFactory::doMakePrinter() ", properties);
    return make<OrvPrinterSession>(properties);
}

std::unique_ptr<Device> OrvPrinterFactory::doMakeDevice(const std::string& properties)
{
    logDetail("OrvPrinterFactory::doMakeDevice() ", properties);
    return make<OrvPrinter>(properties);
}

} // namespace tavdex
