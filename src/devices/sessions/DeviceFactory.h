#pragma once

#include "devices/sessions/CardReaderSession.h"
#include "devices/sessions/HidSession.h"
#include "devices/sessions/PrinterSession.h"
#include "devices/sessions/ScannerSession.h"
#include "foundation/Singleton.h"

#include <optional>
#include <vector>

namespace tavdex {

/// Builds the devices of one family from their property text: inside a session of the family's kind, or bare, for
/// storing a newly found one. What a family cannot make is null.
class DeviceFactory
{
public:
    virtual ~DeviceFactory() = 0;
    virtual std::unique_ptr<PrinterSession> doMakePrinter(const std::string& /*properties*/) { return nullptr; }
    virtual std::unique_ptr<ScannerSession> doMakeScanner(const std::string& /*properties*/) { return nullptr; }
    virtual std::unique_ptr<HidSession> doMakeHid(const std::string& /*properties*/) { return nullptr; }
    virtual std::unique_ptr<CardReaderSession> doMakeCardReader(const std::string& /*properties*/) { return nullptr; }
    virtual std::unique_ptr<Device> doMakeDevice(const std::string& /*properties*/) { return nullptr; }

protected:
    DeviceFactory() = default;
    /// A factory of devices of that kind. With `registerIt`, hands the new factory over to `DeviceFactories`.
    DeviceFactory(const char* familyKey, DeviceKind kind, bool registerIt);

    /// A new session or device with those properties.
    template <class Product>
    static std::unique_ptr<Product> make(const std::string& properties)
    {
        auto product = std::make_unique<Product>();
        product->setProperties(properties);
        return product;
    }

private:
    friend class DeviceFactories;

    std::optional<DeviceKind> kind_;
};

/// Owns the families' factories, and passes each request to the one that the property "Device" names.
///
/// All register while the library starts, so requests take no lock.
class DeviceFactories : public DeviceFactory, public Singleton<DeviceFactories>
{
public:
    /// Takes the factory over. It replaces an earlier one of that family.
    void addFactory(const std::string& familyKey, DeviceFactory* factory);

    std::unique_ptr<PrinterSession> doMakePrinter(const std::string& properties) override;
    std::unique_ptr<ScannerSession> doMakeScanner(const std::string& properties) override;
    std::unique_ptr<HidSession> doMakeHid(const std::string& properties) override;
    std::unique_ptr<CardReaderSession> doMakeCardReader(const std::string& properties) override;
    std::unique_ptr<Device> doMakeDevice(const std::string& properties) override;
    /// The kind of the devices that the factory of that family makes, and so the store that they go to; none for a
    /// family that no factory makes. Makes no device.
    std::optional<DeviceKind> kindOf(const std::string& properties) const;

private:
    DeviceFactory* findFactory(const std::string& properties) const;

    template <class Make>
    auto dispatch(Make make, const std::string& properties) const;

    std::map<std::string, DeviceFactory*> factories_;
    std::vector<std::unique_ptr<DeviceFactory>> owned_;
    CriticalSection lock_;
};

} // namespace tavdex
