#include "devices/persistence/PrinterCacheStore.h"

namespace tavdex {
namespace {

constexpr char kSection[] = "PrinterCache";

} // namespace

Status PrinterCacheStore::writeCache(DeviceHandle handle, const Data& cache)
{
    const InterProcessLock lock(cacheMutex_);
    return settings_.setBinary(kSection, std::to_string(handle), cache, Scope::Shared) ? ERROR_SUCCESS : GetLastError();
}

Status PrinterCacheStore::readCache(DeviceHandle handle, Data& cache)
{
    const InterProcessLock lock(cacheMutex_);
    if (settings_.getBinary(kSection, std::to_string(handle), cache, Scope::Shared))
        return ERROR_SUCCESS;
    // A value of another type fails without a code.
    const Status error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_DATATYPE_MISMATCH;
}

} // namespace tavdex
