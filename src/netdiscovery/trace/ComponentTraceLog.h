#pragma once

#include "foundation/Singleton.h"

#include <string>

namespace tavdex::netdiscovery {

/// The component's own trace, NyxComponents.log in the all-users profile directory. It knows nothing of the library's
/// log switches: its one switch is "startLog" under HKLM\Software\Veltrax\NyxComponents, read anew for every line.
///
/// Any thread may write. The file's writer is made for the first line, and stays until the module unloads.
class ComponentTraceLog : public Singleton<ComponentTraceLog>
{
public:
    static void releaseInstance() { destroyInstance(); }

    /// Never throws. The component name of the first line stands on all lines.
    static void write(const std::string& component, const std::string& text);
};

} // namespace tavdex::netdiscovery
