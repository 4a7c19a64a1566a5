#include "foundation/registry/PersistenceStore.h"

#include "foundation/registry/Settings.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"

namespace tavdex {

Status PersistenceStore::write(const std::string& store, DeviceHandle handle, const std::string& text)
{
    const InterProcessLock lock(mutex_);
    return Settings().setString(store, std::to_string(handle), text, Scope::Shared) ? ERROR_SUCCESS : GetLastError();
}

Status PersistenceStore::remove(const std::string& store, DeviceHandle handle)
{
    const InterProcessLock lock(mutex_);
    return Settings().deleteValue(store, std::to_string(handle), Scope::Shared);
}

Status PersistenceStore::read(const std::string& store, DeviceHandle handle, std::string& text)
{
    const InterProcessLock lock(mutex_);
    return Settings().getString(store, std::to_string(handle), text, Scope::Shared) ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

Status PersistenceStore::findByPortName(const std::string& store, const std::string& portName, std::string& text)
{
    const InterProcessLock lock(mutex_);
    Settings settings;
    std::vector<std::string> names;
    if (!settings.getValueNames(store, names, Scope::Shared))
        return ERROR_UNKNOWN_PORT;

    for (const std::string& name : names) {
        std::string entry;
        if (!settings.getString(store, name, entry, Scope::Shared))
            return ERROR_INTERNAL_ERROR;
        const auto entryPort = PropertyAccessor::findString(entry, property::Portname);
        if (entryPort && equalsIgnoringCase(*entryPort, portName)) {
            text = std::move(entry);
            return ERROR_SUCCESS;
        }
    }
    return ERROR_UNKNOWN_PORT;
}

Status PersistenceStore::readAll(const std::string& store, std::vector<std::string>& texts)
{
    const InterProcessLock lock(mutex_);
    Settings().getStrings(store, texts, Scope::Shared);
    return ERROR_SUCCESS;
}

} // namespace tavdex
