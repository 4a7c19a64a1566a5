#include "devices/hid/HidFactory.h"

#include "foundation/log/Log.h"

namespace tavdex {

HidFactory::HidFactory(bool registerIt) : DeviceFactory(NYX_FAMILY_KEL_HID, DeviceKind::Hid, registerIt) {}

std::unique_ptr<HidSession> HidFactory::doMakeHid(const std::string& properties)
{
    const TracedCall trace("HidFactory::doMakeHid() ", properties);
    return make<HidSession>(properties);
}

std::unique_ptr<Device> HidFactory::doMakeDevice(const std::string& properties)
{
    const TracedCall trace("HidFactory::doMakeDevice() ", properties);
    return make<Hid>(properties);
}

} // namespace tavdex
