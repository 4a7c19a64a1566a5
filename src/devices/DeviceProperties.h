#pragma once

// What callers most often ask of a device's property text.

#include "foundation/text/Properties.h"
#include "foundation/text/PropertyAccessor.h"
#include "foundation/text/XmlElements.h"

namespace tavdex {

/// 0, which no device has, when it cannot be read.
inline DeviceHandle handleOf(std::string_view properties)
{
    return PropertyAccessor::findLong(properties, property::Handle).value_or(0);
}

/// Empty when it cannot be read.
inline std::string portOf(std::string_view properties)
{
    return PropertyAccessor::findString(properties, property::Portname).value_or("");
}

/// What makes a device itself: the key of its store entry, the family that builds it and the transport that reaches it.
/// Only discovery, through the device's own transport, ever names them; no setter and no configuration changes them.
inline constexpr const char* kIdentity[] = {property::Handle, property::Device, property::Transport};

/// Whether the descriptor names one of those, whatever its type and access say.
inline bool namesIdentity(std::string_view descriptor)
{
    const auto name = PropertyAccessor::nameOf(descriptor);
    for (const char* identity : kIdentity) {
        if (name == PropertyAccessor::nameOf(identity))
            return true;
    }
    return false;
}

/// `changed`, with the identity of `device` in place of whatever it says of its own, in any form.
inline std::string withIdentityOf(std::string_view device, std::string changed)
{
    std::string identity;
    for (const char* descriptor : kIdentity) {
        const std::string_view name = *PropertyAccessor::nameOf(descriptor);
        removeEveryXmlElement(changed, name);
        if (const auto value = findXmlElement(device, name))
            identity += makeXmlElement(name, *value);
    }
    return identity + changed;
}

} // namespace tavdex
