#pragma once

#include "foundation/Types.h"
#include "tavdex/nyx.h"

#include <windows.h>

#include <string>

namespace tavdex {

/// A port monitor's own registry, which can be reached only through the functions that the spooler gave the monitor.
class MonitorRegistry
{
public:
    /// The caller closes `key` through the monitor's functions.
    static Status openKey(const _MONITORINIT& monitor, const std::string& subKey, HANDLE& key, bool create);
    /// Creates the key if need be. The text is written wide and, as monitors expect it, without a terminating zero.
    static Status setValue(const _MONITORINIT& monitor, const std::string& subKey, const std::string& valueName,
                           const std::string& data);
};

} // namespace tavdex
