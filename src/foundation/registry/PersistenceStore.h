#pragma once

#include "foundation/Singleton.h"
#include "foundation/sync/Mutex.h"

#include <vector>

namespace tavdex {

/// The device stores: sections of the shared scope that map a handle to a property text. All processes share them, so
/// every operation runs under one named mutex.
class PersistenceStore : public Singleton<PersistenceStore>
{
public:
    Status write(const std::string& store, DeviceHandle handle, const std::string& text);
    /// ERROR_FILE_NOT_FOUND when there is no such entry.
    Status remove(const std::string& store, DeviceHandle handle);
    /// ERROR_NOT_FOUND for any failure.
    Status read(const std::string& store, DeviceHandle handle, std::string& text);
    /// The first entry whose "Portname" is that one, in any letter case. ERROR_UNKNOWN_PORT when there is none, and
    /// ERROR_INTERNAL_ERROR when an entry before it cannot be read.
    Status findByPortName(const std::string& store, const std::string& portName, std::string& text);
    /// Appends every entry that can be read. Cannot fail.
    Status readAll(const std::string& store, std::vector<std::string>& texts);

    /// For others who read, change and write shared values.
    [[nodiscard]] InterProcessLock lock() { return InterProcessLock(mutex_); }

private:
    Mutex mutex_{false, "persistenceStoreMutex", true};
};

} // namespace tavdex
