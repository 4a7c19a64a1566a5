#pragma once

#include "devices/sessions/DeviceFactory.h"

namespace tavdex {

class ObjStoreScannerFactory : public DeviceFactory
{
public:
    /// With `registerIt`, the factory must come from `new`: `DeviceFactories` owns it from then on.
    explicit ObjStoreScannerFactory(bool registerIt);

    std::unique_ptr<ScannerSession> doMakeScanner(const std::string& properties) override;
    std::unique_ptr<Device> doMakeDevice(const std::string& properties) override;
};

} // namespace tavdex
