#include "plugins/transports/Transports.h"

#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/Settings.h"
#include "foundation/system/OsVersion.h"
#include "foundation/text/Properties.h"

#include <algorithm>

namespace tavdex {
namespace {

struct BuiltInTransport
{
    std::string_view name;
    std::string_view type;
    const char* dllSuffix;
};

constexpr BuiltInTransport kBuiltIn[] = {
    {NYX_TRANSPORT_USB1, NYX_LOCAL_TRANSPORT, "usb1"},
    {NYX_TRANSPORT_IPV4, NYX_NETWORK_TRANSPORT, "_ip1"},
};

/// The room that a module gets to describe itself in.
constexpr std::size_t kInfoSize = 256;

void logLoadFailure(Status code)
{
    logDetail("Transports::loadTransportDll() exception=", code);
}

/// Empty for a transport that has no DLL.
std::string locate(const std::string& transportName)
{
    const std::string localId = Localize::getInstance().getLocalId();
    const auto* row = std::ranges::find(kBuiltIn, transportName, &BuiltInTransport::name);
    if (row == std::end(kBuiltIn)) {
        // Without a suffix, the file is the library itself, which lacks a transport's exports.
        if (!localId.empty())
            logLoadFailure(ERROR_PROC_NOT_FOUND);
        return {};
    }

    const OsVersion& os = OsVersion::getInstance();
    const bool predatesUsb = os.getMajorVersion() == 4 && os.getMinorVersion() == 0;
    return row->name == NYX_TRANSPORT_USB1 && predatesUsb ? "" : getPluginPath(localId + row->dllSuffix);
}

bool isGone(const std::weak_ptr<const void>& user)
{
    return user.expired();
}

/// Holds a module for one call of `use`, and answers that call's status or failure.
template <class Use>
Status withModule(const std::string& moduleName, Use use)
{
    return statusOf([&] {
        const TransportDll dll(moduleName);
        // Caught while the module is still loaded: what it throws is destroyed by its own code.
        return statusOf([&] { return use(dll); });
    });
}

/// Where the modules of a transport type are listed; null for any other text.
const char* sectionOf(std::string_view transportType)
{
    if (transportType == NYX_LOCAL_TRANSPORT)
        return section::LocalTransports;
    return transportType == NYX_NETWORK_TRANSPORT ? section::NetworkTransports : nullptr;
}

} // namespace

std::shared_ptr<TransportDll> Transports::loadTransportDll(const std::string& transportName)
{
    try {
        return loaded_.load(transportName, [&] { return locate(transportName); });
    } catch (const Win32Exception& exception) {
        logLoadFailure(exception.getCode());
        return nullptr;
    }
}

void Transports::unloadTransport(const std::string& transportName)
{
    users_.with([&](auto& users) {
        const auto usersOfIt = users.find(transportName);
        if (usersOfIt == users.end() || std::ranges::all_of(usersOfIt->second, isGone))
            loaded_.unload(transportName);
    });
}

void Transports::keepLoadedFor(const std::string& transportName, const std::weak_ptr<const void>& user)
{
    users_.with([&](auto& users) {
        auto& usersOfIt = users[transportName];
        if (usersOfIt.insert(user).second)
            std::erase_if(usersOfIt, isGone);
    });
}

std::string Transports::transportOf(const std::string& deviceProperties)
{
    return PropertyAccessor::findString(deviceProperties, property::Transport).value_or("");
}

template <class Object>
Object* Transports::getObject(const std::string& transportName, PluginFunction<Object*()> getter, const char* caller,
                              Object& standIn)
{
    Object* object = nullptr;
    const Status failure = statusOf([&] {
        if (const auto dll = loadTransportDll(transportName))
            object = callPlugin(*dll, getter);
        return ERROR_SUCCESS;
    });
    if (failure != ERROR_SUCCESS)
        logError(caller, " exception=", failure);
    return object ? object : &standIn;
}

ConnectionManager* Transports::getConnectionManager(const std::string& deviceProperties)
{
    return getObject<ConnectionManager>(transportOf(deviceProperties), PLUGIN_FUNCTION(TransportGetConnectionManager),
                                        "Transports::getConnectionManager()", nullConnectionManager_);
}

VisitorManager* Transports::getVisitorManager(const std::string& deviceProperties)
{
    return getObject<VisitorManager>(transportOf(deviceProperties), PLUGIN_FUNCTION(TransportGetVisitorManager),
                                     "Transports::getVisitorManager()", nullVisitorManager_);
}

Discoverer* Transports::getDiscoverer(const std::string& transportName)
{
    return getObject<Discoverer>(transportName, PLUGIN_FUNCTION(TransportGetDiscoverer), "Transports::getDiscoverer()",
                                 nullDiscoverer_);
}

std::shared_ptr<Discoverer> Transports::borrowDiscoverer(const std::string& transportName)
{
    const auto borrower = std::make_shared<char>();
    keepLoadedFor(transportName, borrower);
    return {borrower, getDiscoverer(transportName)};
}

std::vector<std::string> Transports::getTransports(const std::string& transportOrType)
{
    const bool all = transportOrType == NYX_ALL_TRANSPORT;
    if (!all && !sectionOf(transportOrType))
        return {transportOrType};

    std::vector<std::string> names;
    for (const BuiltInTransport& row : kBuiltIn) {
        if (all || row.type == transportOrType)
            names.emplace_back(row.name);
    }
    return names;
}

bool Transports::hasModule(std::string_view transportName)
{
    return std::ranges::find(kBuiltIn, transportName, &BuiltInTransport::name) != std::end(kBuiltIn);
}

Status Transports::getTransportInfo(const std::string& moduleName, std::string& transport, std::string& transportType)
{
    return withModule(moduleName, [&](const TransportDll& dll) {
        char buffer[kInfoSize] = {};
        std::uint32_t length = 0;
        if (const Status status = callPlugin(dll, PLUGIN_FUNCTION(TransportGetInfo), buffer, sizeof buffer, &length))
            return status;

        const std::string_view info = untilZero({buffer, sizeof buffer});
        if (const Status status = PropertyAccessor::getString(info, property::TransportType, transportType))
            return status;
        return PropertyAccessor::getString(info, property::Transport, transport);
    });
}

Status Transports::addTransport(const std::string& moduleName)
{
    TracedCall trace("Transports::addTransport() module name=", moduleName);
    std::string transport;
    std::string type;
    if (const Status status = getTransportInfo(moduleName, transport, type))
        return trace.result(status);

    const char* section = sectionOf(type);
    if (section && !Settings().setString(section, transport, moduleName, Scope::Local))
        return trace.result(ERROR_INVALID_PARAMETER);
    return trace.result(ERROR_SUCCESS);
}

Status Transports::installTransport(const std::string& moduleName)
{
    std::string transport;
    std::string type;
    if (const Status status = getTransportInfo(moduleName, transport, type))
        return status;

    return statusOf([&] {
        const auto dll = loadTransportDll(transport);
        return dll ? callPlugin(*dll, PLUGIN_FUNCTION(TransportInstall)) : ERROR_SUCCESS;
    });
}

Status Transports::removeTransport(const std::string& name)
{
    Settings settings;
    for (const char* section : {section::LocalTransports, section::NetworkTransports}) {
        if (settings.deleteValue(section, name, Scope::Local) == ERROR_SUCCESS) {
            unloadTransport(name);
            return ERROR_SUCCESS;
        }
    }

    std::string transport;
    std::string type;
    if (const Status status = getTransportInfo(name, transport, type))
        return status;

    const char* section = sectionOf(type);
    const Status status = section ? settings.deleteValue(section, transport, Scope::Local) : ERROR_SUCCESS;
    unloadTransport(transport);
    return status;
}

void Transports::uninstallRegisteredTransports()
{
    std::vector<std::string> modules;
    getLocalTransportModules(modules);
    getNetworkTransportModules(modules);

    for (const std::string& module : modules) {
        const Status failure = withModule(module, [](const TransportDll& dll) {
            callPlugin(dll, PLUGIN_FUNCTION(TransportUninstall));
            return ERROR_SUCCESS;
        });
        if (failure != ERROR_SUCCESS)
            logError("Transports::installRegisteredTransports() exception=", failure);
    }
}

void Transports::getLocalTransportModules(std::vector<std::string>& modules)
{
    Settings().getStrings(section::LocalTransports, modules, Scope::Local);
}

void Transports::getNetworkTransportModules(std::vector<std::string>& modules)
{
    Settings().getStrings(section::NetworkTransports, modules, Scope::Local);
}

} // namespace tavdex
