#include "devices/sessions/DeviceFactory.h"

#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"

namespace tavdex {

DeviceFactory::DeviceFactory(const char* familyKey, DeviceKind kind, bool registerIt) : kind_(kind)
{
    if (registerIt)
        DeviceFactories::getInstance().addFactory(familyKey, this);
}

DeviceFactory::~DeviceFactory() = default;

void DeviceFactories::addFactory(const std::string& familyKey, DeviceFactory* factory)
{
    const CriticalSection::Lock lock(lock_);
    owned_.reserve(owned_.size() + 1);
    factories_[familyKey] = factory;
    owned_.emplace_back(factory);
}

DeviceFactory* DeviceFactories::findFactory(const std::string& properties) const
{
    const auto found = factories_.find(PropertyAccessor::findString(properties, property::Device).value_or(""));
    return found != factories_.end() ? found->second : nullptr;
}

template <class Make>
auto DeviceFactories::dispatch(Make make, const std::string& properties) const
{
    DeviceFactory* factory = findFactory(properties);
    return factory ? (factory->*make)(properties) : nullptr;
}

std::unique_ptr<PrinterSession> DeviceFactories::doMakePrinter(const std::string& properties)
{
    return dispatch(&DeviceFactory::doMakePrinter, properties);
}

std::unique_ptr<ScannerSession> DeviceFactories::doMakeScanner(const std::string& properties)
{
    return dispatch(&DeviceFactory::doMakeScanner, properties);
}

std::unique_ptr<HidSession> DeviceFactories::doMakeHid(const std::string& properties)
{
    return dispatch(&DeviceFactory::doMakeHid, properties);
}

std::unique_ptr<CardReaderSession> DeviceFactories::doMakeCardReader(const std::string& properties)
{
    return dispatch(&DeviceFactory::doMakeCardReader, properties);
}

std::unique_ptr<Device> DeviceFactories::doMakeDevice(const std::string& properties)
{
    if (DeviceFactory* factory = findFactory(properties))
        return factory->doMakeDevice(properties);
    logDetail("DeviceFactories::doMakeDevice() cannot find factory for ", properties);
    return nullptr;
}

std::optional<DeviceKind> DeviceFactories::kindOf(const std::string& properties) const
{
    const DeviceFactory* factory = findFactory(properties);
    return factory ? factory->kind_ : std::nullopt;
}

} // namespace tavdex
