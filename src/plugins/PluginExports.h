#pragma once

// What a plug-in DLL exports. A plug-in defines the functions of its sort; the library looks them up by name.
//
// Initialize comes before any other call and Uninitialize after the last. Once that has returned, no thread of the
// plug-in may run, since its DLL is freed next. The objects that the getters answer stay the plug-in's.

#include "foundation/Types.h"

namespace tavdex {

class CommandManager;
class ConnectionManager;
class Discoverer;
class VisitorManager;

#define TAVDEX_PLUGIN_EXPORT extern "C" __declspec(dllexport)

TAVDEX_PLUGIN_EXPORT Status TransportInitialize();
TAVDEX_PLUGIN_EXPORT void TransportUninitialize();
/// A zero-terminated property text with "Transport" and "TransportType".
TAVDEX_PLUGIN_EXPORT Status TransportGetInfo(char* buffer, std::uint32_t size, std::uint32_t* length);
TAVDEX_PLUGIN_EXPORT Status TransportInstall();
TAVDEX_PLUGIN_EXPORT void TransportUninstall();
TAVDEX_PLUGIN_EXPORT ConnectionManager* TransportGetConnectionManager();
TAVDEX_PLUGIN_EXPORT VisitorManager* TransportGetVisitorManager();
TAVDEX_PLUGIN_EXPORT Discoverer* TransportGetDiscoverer();

TAVDEX_PLUGIN_EXPORT Status InterpreterInitialize();
TAVDEX_PLUGIN_EXPORT void InterpreterUninitialize();
TAVDEX_PLUGIN_EXPORT CommandManager* GetCommandManager();

} // namespace tavdex
