#pragma once

#include "devices/chain/Discoverer.h"
#include "devices/chain/Visitor.h"
#include "foundation/Singleton.h"
#include "plugins/PluginDlls.h"

#include <set>
#include <vector>

namespace tavdex {

/// The transport plug-ins, each loaded on first use and kept until it is removed or the library stops.
///
/// Any thread may call the getters. They never answer null: for a transport that cannot be loaded they hand out Null
/// objects, whose answers are the codes that clients then see.
class Transports : public Singleton<Transports>
{
public:
    /// Of the transport that the device's property "Transport" names.
    ConnectionManager* getConnectionManager(const std::string& deviceProperties);
    VisitorManager* getVisitorManager(const std::string& deviceProperties);
    Discoverer* getDiscoverer(const std::string& transportName);
    /// The same, and the transport stays loaded while the answer is held.
    std::shared_ptr<Discoverer> borrowDiscoverer(const std::string& transportName);
    /// The transport is not unloaded by name while `user` lives. Call it before asking for a plug-in's object.
    void keepLoadedFor(const std::string& transportName, const std::weak_ptr<const void>& user);
    /// The name that the property "Transport" holds, or an empty one.
    static std::string transportOf(const std::string& deviceProperties);

    /// Null when the transport cannot be loaded. Only the built-in ones can.
    std::shared_ptr<TransportDll> loadTransportDll(const std::string& transportName);
    /// While a device or a discovery that has used the transport lives, that is left to the tear-down.
    void unloadTransport(const std::string& transportName);

    /// The built-in transports that a transport type stands for. Any other text stands for itself.
    static std::vector<std::string> getTransports(const std::string& transportOrType);
    /// Whether the transport is a built-in one. Only those have a DLL; the others get the Null objects.
    static bool hasModule(std::string_view transportName);

    // For installers. A module name goes to the system's loader as it is.

    /// Lists the module in the settings, under the name and type that it reports.
    Status addTransport(const std::string& moduleName);
    Status installTransport(const std::string& moduleName);
    /// By transport name or module name.
    Status removeTransport(const std::string& name);
    void uninstallRegisteredTransports();
    Status getTransportInfo(const std::string& moduleName, std::string& transport, std::string& transportType);
    /// Both append.
    void getLocalTransportModules(std::vector<std::string>& modules);
    void getNetworkTransportModules(std::vector<std::string>& modules);

private:
    template <class Object>
    Object* getObject(const std::string& transportName, PluginFunction<Object*()> getter, const char* caller,
                      Object& standIn);

    NullConnectionManager nullConnectionManager_;
    NullDiscoverer nullDiscoverer_;
    NullVisitorManager nullVisitorManager_;
    LoadedPlugins<TransportDll> loaded_;
    /// By transport. Its lock is held across an unload, so that no new user gets in between.
    Guarded<std::map<std::string, std::set<std::weak_ptr<const void>, std::owner_less<>>>> users_;
};

} // namespace tavdex
