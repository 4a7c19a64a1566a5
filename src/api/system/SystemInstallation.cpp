#include "api/system/System.h"
#include "foundation/com/Firewall.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/Settings.h"
#include "foundation/system/Clock.h"
#include "plugins/transports/Transports.h"

#include <winspool.h>

namespace tavdex {
namespace {

/// The time that the spooler is given to load a new monitor, before the installer adds ports to it.
constexpr Milliseconds kMonitorStartUp = 5000;
constexpr DWORD kMonitorInfoLevel = 2;

/// An installer need not have initialized the library.
Localize& localize()
{
    return Localize::createInstance(System::getModule());
}

/// Outside the initialized span no tear-down would unload the plug-ins, so there they are held for this call alone.
template <class Use>
auto withTransports(Use use)
{
    localize();
    if (Transports* transports = Transports::findInstance())
        return use(*transports);
    Transports transports;
    return use(transports);
}

std::string inWow64View(std::string path)
{
    if (const std::size_t software = path.find('\\'); software != std::string::npos)
        path.insert(software, "\\Wow6432Node");
    return path;
}

/// The installer has listed the product's programs by their paths.
void removeFirewallRulesOfApps()
{
    std::vector<std::string> paths;
    RegistryKey64(localize().getRegistryPath(Scope::Local) + "Apps", false, HKEY_LOCAL_MACHINE,
                  RegistryKey64::kReadWrite)
        .getValueNames(paths);
    for (const std::string& path : paths)
        removeFirewallRules(toWide(path));
}

} // namespace

Status System::nyxInstall()
{
    const std::string brandKey = localize().getBrandKey();
    for (const std::string& path : {brandKey, inWow64View(brandKey)})
        ignoreFailure([&] { RegistryKey64(path, true, HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS).flush(); });
    return ERROR_SUCCESS;
}

Status System::uninstall()
{
    withTransports([](Transports& transports) { transports.uninstallRegisteredTransports(); });
    ignoreFailure(removeFirewallRulesOfApps);
    removeFirewallExceptions();
    Settings().uninstall();
    return ERROR_SUCCESS;
}

Status System::nyxAddTransport(const char* moduleName)
{
    return withTransports([&](Transports& transports) {
        if (const Status status = transports.addTransport(moduleName))
            return status;
        return transports.installTransport(moduleName);
    });
}

Status System::nyxRemoveTransport(const char* name)
{
    return withTransports([&](Transports& transports) { return transports.removeTransport(name); });
}

Status System::nyxAddMonitor()
{
    std::string name = replaceAll(localize().getDefaultPrinterModelId() + " Port", '_', ' ');
    std::string dllName = localize().getLocalId() + "zqpm.dll";
    char windows9x[] = "W32X86";
    MONITOR_INFO_2A monitor{name.data(), OsVersion::getInstance().isWin9x() ? windows9x : nullptr, dllName.data()};

    const Status status =
        AddMonitorA(nullptr, kMonitorInfoLevel, reinterpret_cast<BYTE*>(&monitor)) ? ERROR_SUCCESS : GetLastError();
    if (status == ERROR_SUCCESS || status == ERROR_PRINT_MONITOR_ALREADY_INSTALLED || status == ERROR_ALREADY_EXISTS) {
        logDetail("Print Monitor installed successfully");
        Clock::sleep(kMonitorStartUp);
    } else {
        logError("error installing Print Monitor code=", status);
    }
    return status;
}

} // namespace tavdex
