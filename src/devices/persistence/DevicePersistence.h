#pragma once

#include "devices/DeviceKind.h"
#include "foundation/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace tavdex {

/// The stored devices of each kind, as property texts keyed by their "Handle". It keeps nothing itself: every
/// operation, from any thread, goes to the stores.
class DevicePersistence : public Singleton<DevicePersistence>
{
public:
    Status save(DeviceKind kind, const std::string& properties);
    /// Applies to the stored entry the one change that was made to `properties`, under the stores' lock, so that what
    /// other processes stored meanwhile stays. A device that is no longer stored stays so: ERROR_NOT_FOUND.
    Status saveChange(DeviceKind kind, const std::string& properties, const std::function<void(std::string&)>& change);
    /// Saves a newly found printer, keeping what the user has set on the stored one. One of the RUV3 transport is also
    /// announced to the window "<local id>_enumeratorWindow".
    Status persistPrinter(std::string properties);
    /// ERROR_NOT_FOUND, and `properties` unchanged, when the handle is not stored.
    Status read(DeviceKind kind, DeviceHandle handle, std::string& properties);
    /// ERROR_UNKNOWN_PORT when no device of the kind uses the port, in any letter case.
    Status findByPort(DeviceKind kind, const std::string& portName, std::string& properties);
    /// In the store's order.
    std::vector<std::string> enumerate(DeviceKind kind);
    Status remove(DeviceKind kind, DeviceHandle handle);
};

} // namespace tavdex
