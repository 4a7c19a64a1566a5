#include "plugins/PluginDlls.h"

#include "foundation/registry/Localize.h"

namespace tavdex {
namespace {

template <class Dll>
void callInitialize(Dll& dll, PluginFunction<Status()> initialize)
{
    if (callPlugin(dll, initialize) != ERROR_SUCCESS)
        throwLastError("Unable to initialize DLL=");
}

} // namespace

void TransportDllHandler::initialize(TransportDll& dll)
{
    callInitialize(dll, PLUGIN_FUNCTION(TransportInitialize));
}

void TransportDllHandler::uninitialize(TransportDll& dll)
{
    callPlugin(dll, PLUGIN_FUNCTION(TransportUninitialize));
}

void InterpreterDllHandler::initialize(InterpreterDll& dll)
{
    callInitialize(dll, PLUGIN_FUNCTION(InterpreterInitialize));
}

void InterpreterDllHandler::uninitialize(InterpreterDll& dll)
{
    try {
        callPlugin(dll, PLUGIN_FUNCTION(InterpreterUninitialize));
    } catch (const Win32Exception&) {
        // An interpreter runs no thread, so it can be freed all the same.
    }
}

std::string getPluginPath(const std::string& fileName)
{
    std::string path = Localize::getInstance().getModulePath();
    return path.replace(path.rfind('\\') + 1, fileName.size(), fileName);
}

} // namespace tavdex
