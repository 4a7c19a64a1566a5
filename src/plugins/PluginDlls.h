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
///
/// The table's lock is held only to find a plug-in's slot. While a plug-in loads and initializes, only the requests for
/// that plug-in wait, under the lock of its slot; those for plug-ins that are loaded go on.
template <class Dll>
class LoadedPlugins
{
public:
    /// `locate` is asked only for a plug-in that is not loaded yet, and answers its path or an empty text. A failure
    /// leaves the slot empty, so the next request tries again.
    template <class Locate>
    std::shared_ptr<Dll> load(const std::string& name, Locate locate)
    {
        const std::shared_ptr<Slot> slot = dlls_.with([&](auto& slots) {
            std::shared_ptr<Slot>& found = slots[name];
            if (!found)
                found = std::make_shared<Slot>();
            return found;
        });
        return slot->dll.with([&](std::shared_ptr<Dll>& dll) {
            if (!dll) {
                const std::string path = locate();
                if (!path.empty())
                    dll = std::make_shared<Dll>(path);
            }
            return dll;
        });
    }

    void unload(const std::string& name)
    {
        // Taken out under the lock and destroyed after it: the plug-in may wait for a thread that asks the table.
        dlls_.with([&](auto& slots) { return slots.extract(name); });
    }

private:
    struct Slot
    {
        Guarded<std::shared_ptr<Dll>> dll;
    };

    Guarded<std::map<std::string, std::shared_ptr<Slot>>> dlls_;
};

} // namespace tavdex
