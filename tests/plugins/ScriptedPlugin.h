#pragma once

// tvdxtest.dll and tvdxbare.dll keep nothing themselves: each of their exports asks the program what to do. So a test
// sees their calls across any number of loads, without keeping them loaded.

#include "plugins/PluginExports.h"

namespace tavdex::test {

struct PluginAnswer
{
    /// Of the exports that answer a status. It is also left as the last error.
    Status status = status::Success;
    /// Of the getters. For `TransportGetInfo`, the text.
    const void* object = nullptr;
    /// A `Win32Exception` with that status, from the plug-in's own runtime.
    bool throws = false;
};

/// Defined by the test program.
TAVDEX_PLUGIN_EXPORT PluginAnswer AnswerPluginCall(const char* exportName);

} // namespace tavdex::test
