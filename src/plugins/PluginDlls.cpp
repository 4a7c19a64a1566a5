#include "plugins/PluginDlls.h"

#include "foundation/registry/Localize.h"

namespace tavdex {
namespace {

template <class Dll>
void callInitialize(Dll& dll, const char* exportName)
{
    if (dll.template getProcAddress<Status()>(exportName)() != ERROR_SUCCESS)
        throwLastError("Unable to initialize DLL=");
}

} // namespace

void TransportDllHandler::initialize(TransportDll& dll)
{
    callInitialize(dll, "TransportInitialize");
}

void TransportDllHandler::uninitialize(TransportDll& dll)
{
    dll.getProcAddress<void()>("TransportUninitialize")();
}

void InterpreterDllHandler::initialize(InterpreterDll& dll)
{
    callInitialize(dll, "InterpreterInitialize");
}

void InterpreterDllHandler::uninitialize(InterpreterDll& dll)
{
    try {
        dll.getProcAddress<void()>("InterpreterUninitialize")();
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
