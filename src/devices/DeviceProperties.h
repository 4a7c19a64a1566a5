#pragma once

// What callers most often ask of a device's property text.

#include "foundation/text/Properties.h"
#include "foundation/text/PropertyAccessor.h"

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

} // namespace tavdex
