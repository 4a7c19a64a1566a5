#include "api/discovery/MonitorRegistry.h"

#include "foundation/ScopeExit.h"
#include "foundation/text/Text.h"

#include <winspool.h>
// It leans on the header above.
#include <winsplp.h>

namespace tavdex {

Status MonitorRegistry::openKey(const MONITORINIT& monitor, const std::string& subKey, HANDLE& key, bool create)
{
    if (!monitor.pMonitorReg)
        return ERROR_INVALID_PARAMETER;

    const MONITORREG& registry = *monitor.pMonitorReg;
    const std::wstring name = toWide(subKey);
    HANDLE opened = nullptr;
    Status status =
        registry.fpOpenKey(monitor.hckRegistryRoot, name.c_str(), KEY_ALL_ACCESS, &opened, monitor.hSpooler);
    if (status == ERROR_FILE_NOT_FOUND && create) {
        DWORD disposition = 0;
        status = registry.fpCreateKey(monitor.hckRegistryRoot, name.c_str(), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                      nullptr, &opened, &disposition, monitor.hSpooler);
    }
    if (status == ERROR_SUCCESS)
        key = opened;
    return status;
}

Status MonitorRegistry::setValue(const MONITORINIT& monitor, const std::string& subKey, const std::string& valueName,
                                 const std::string& data)
{
    HANDLE key = nullptr;
    if (const Status status = openKey(monitor, subKey, key, true))
        return status;
    const MONITORREG& registry = *monitor.pMonitorReg;
    const ScopeExit close([&] { registry.fpCloseKey(key, monitor.hSpooler); });

    const std::wstring text = toWide(data);
    return registry.fpSetValue(key, toWide(valueName).c_str(), REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() * sizeof(wchar_t)), monitor.hSpooler);
}

} // namespace tavdex
