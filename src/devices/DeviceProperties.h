#pragma once

// What callers most often ask of a device's property text.

#include "foundation/text/Properties.h"
#include "foundation/text/PropertyAccessor.h"
#include "foundation/text/Text.h"
#include "foundation/text/XmlElements.h"

#include <algorithm>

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
/// Only discovery, through the device's own transport, ever names them; no configuration changes them, and no setter
/// (see `property::kSetByNoClient`).
inline constexpr const char* kIdentity[] = {property::Handle, property::Device, property::Transport};

/// Whether the descriptor names a property that only discovery or the library writes, whatever its type and access say.
inline bool isSetByNoClient(std::string_view descriptor)
{
    const auto name = PropertyAccessor::nameOf(descriptor);
    return std::ranges::any_of(property::kSetByNoClient,
                               [&](const char* reserved) { return name == PropertyAccessor::nameOf(reserved); });
}

/// Whether the descriptor is one of the commands that a string setter takes, in any letter case, as the families
/// compare them.
inline bool isStringCommand(std::string_view descriptor)
{
    return std::ranges::any_of(property::kStringCommands,
                               [&](const char* command) { return equalsIgnoringCase(descriptor, command); });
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
