#pragma once

#include "foundation/Singleton.h"
#include "foundation/registry/Settings.h"
#include "foundation/sync/Mutex.h"

namespace tavdex {

/// The status cache that was last read from each printer, kept in the registry for all processes.
class PrinterCacheStore : public Singleton<PrinterCacheStore>
{
public:
    Status writeCache(DeviceHandle handle, const Data& cache);
    Status readCache(DeviceHandle handle, Data& cache);

private:
    Mutex cacheMutex_{false, "printerCacheMutex", true};
    Settings settings_;
};

} // namespace tavdex
