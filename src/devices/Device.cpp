#include "devices/Device.h"

#include "devices/DeviceProperties.h"
#include "devices/chain/Visitor.h"
#include "foundation/text/Text.h"
#include "plugins/transports/Transports.h"

#include <algorithm>

namespace tavdex {
namespace {

/// The caller must say that the property may be written, and it must not be one that makes the device itself.
bool mayWrite(const char* descriptor)
{
    return PropertyAccessor::isWriteable(descriptor) && !namesIdentity(descriptor);
}

} // namespace

void Device::accept(Visitor& visitor)
{
    visitor.visitDevice(this, getLink(0));
}

DeviceHandle Device::getHandle()
{
    if (const DeviceHandle handle = cachedHandle_)
        return handle;
    return properties_.with(
        [&](const std::string& properties) -> DeviceHandle { return cachedHandle_ = handleOf(properties); });
}

std::string Device::doGetProperties()
{
    return properties_.get();
}

void Device::setProperties(const std::string& properties)
{
    editProperties([&](std::string& current) { current = properties; });
}

void Device::editProperties(const std::function<void(std::string&)>& edit)
{
    properties_.with([&](std::string& properties) {
        edit(properties);
        cachedHandle_ = 0;
    });
}

void Device::adoptProperties(const std::string& properties)
{
    editProperties([&](std::string& current) { current = withIdentityOf(current, properties); });
}

Status Device::setByteArray(const char* descriptor, Data& value)
{
    return mayWrite(descriptor) ? doSetByteArray(descriptor, value) : ERROR_INVALID_PARAMETER;
}

Status Device::setLong(const char* descriptor, std::uint32_t value)
{
    return mayWrite(descriptor) ? doSetLong(descriptor, value) : ERROR_INVALID_PARAMETER;
}

Status Device::setString(const char* descriptor, const std::string& value)
{
    return mayWrite(descriptor) ? doSetString(descriptor, value) : ERROR_INVALID_PARAMETER;
}

Status Device::doSetByteArray(const char*, Data&)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doSetLong(const char*, std::uint32_t)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doSetString(const char*, const std::string&)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doOnConnectionLost()
{
    return ERROR_INVALID_FUNCTION;
}

Status Device::doOnConfigurationChange(const std::string&)
{
    return ERROR_INVALID_FUNCTION;
}

Status Device::doExchangeBidi(Data&, Data&)
{
    return ERROR_INVALID_FUNCTION;
}

void Device::doAcceptAsyncData(Data& data)
{
    data.setStatus(ERROR_INVALID_FUNCTION);
}

void Device::setTempBidiTimeoutFrom(std::string_view text)
{
    // Read as unsigned, "-1" would hold an exchange with a silent device for 49 days.
    const auto timeout = static_cast<std::int32_t>(parseDecimal(text));
    setTempBidiTimeout(static_cast<Milliseconds>(std::max(timeout, 0)));
}

Connectable* Device::getTransportConnection(const std::string& name)
{
    const std::string properties = getProperties();
    Transports& transports = Transports::getInstance();
    transports.keepLoadedFor(weak_from_this());
    Connectable* connection = transports.getConnectionManager(properties)->getConnection(this, properties, name);
    return connection ? connection : &NullConnectable::getInstance();
}

void Device::releaseTransportConnection(Connectable* connection)
{
    // The library's own stand-in is none of the plug-in's business.
    if (connection != &NullConnectable::getInstance())
        Transports::getInstance().getConnectionManager(getProperties())->releaseConnection(connection);
}

std::uint32_t Device::holdConnection(Connectable* connection, bool keep)
{
    return keep ? connection->addRef() : connection->release();
}

} // namespace tavdex
