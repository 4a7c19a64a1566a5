#pragma once

#include "devices/sessions/DeviceFactory.h"

namespace tavdex {

class KelPrinterFactory : public DeviceFactory
{
public:
    /// With `registerIt`, the factory must come from `new`: `DeviceFactories` owns it from then on.
    explicit KelPrinterFactory(bool registerIt);

    std::unique_ptr<PrinterSession> doMakePrinter(const std::string& properties) override;
    std::unique_ptr<Device> doMakeDevice(const std::string& properties) override;
};

} // namespace tavdex
