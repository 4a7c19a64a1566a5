#pragma once

#include "export/common/BasicDll.h"
#include "plugins/PluginExports.h"

#include <memory>

namespace tavdex {

class TransportDllHandler : public DllHandler
{
public:
    void initialize(BasicDll<TransportDllHandler>& dll);
    void uninitialize(BasicDll<TransportDllHandler>& dll);
};

class InterpreterDllHandler : public DllHandler
{
public:
    void initialize(BasicDll<InterpreterDllHandler>& dll);
    void uninitialize(BasicDll<InterpreterDllHandler>& dll);
};

using TransportDll = BasicDll<TransportDllHandler>;
using InterpreterDll = BasicDll<InterpreterDllHandler>;

/// One of the functions in PluginExports.h. The macro takes both its name and its signature from the declaration.
template <class Function>
struct PluginFunction
{
    const char* name;
};

#define PLUGIN_FUNCTION(function) (PluginFunction<decltype(function)>{#function})

/// Throws when the plug-in lacks the function.
template <class Handler, class Function, class... Arguments>
auto callPlugin(const BasicDll<Handler>& dll, PluginFunction<Function> function, Arguments... arguments)
{
    return dll.template getProcAddress<Function>(function.name)(arguments...);
}

/// The library's own path, with the start of its file name replaced by `fileName`. So a plug-in that is named by the
/// local id and four more characters stands beside the library and has its extension.
std::string getPluginPath(const std::string& fileName);

/// The plug-ins of one sort that are loaded, by name. Any thread may ask; a plug-in is loaded once.
template <class Dll>
class LoadedPlugins
{
public:
    /// `locate` is asked only for a plug-in that is not loaded yet, and answers its path or an empty text. A failure
    /// leaves no entry, so the next request tries again.
    template <class Locate>
    std::shared_ptr<Dll> load(const std::string& name, Locate locate)
    {
        return dlls_.with([&](auto& dlls) -> std::shared_ptr<Dll> {
            if (const auto found = dlls.find(name); found != dlls.end())
                return found->second;
            const std::string path = locate();
            return path.empty() ? nullptr : dlls.emplace(name, std::make_shared<Dll>(path)).first->second;
        });
    }

    void unload(const std::string& name)
    {
        // Taken out under the lock and destroyed after it: the plug-in may wait for a thread that asks the table.
        dlls_.with([&](auto& dlls) { return dlls.extract(name); });
    }

private:
    Guarded<std::map<std::string, std::shared_ptr<Dll>>> dlls_;
};

} // namespace tavdex
