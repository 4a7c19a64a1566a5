#pragma once

#include "foundation/Singleton.h"
#include "foundation/system/Handles.h"

#include <string>

namespace tavdex {

/// Holds the maker's security manager, the DLL that opens the firewall for a device's UDP traffic. Most computers do
/// not have it. Any thread may call it.
class SecurityManagerLibrary : public Singleton<SecurityManagerLibrary>
{
public:
    SecurityManagerLibrary();

    bool isLoaded() const { return module_ != nullptr; }
    /// Hands over a request for an exception, written in XML. Nobody learns what became of it.
    void registerProcessPort(const std::string& request) const;

private:
    UniqueModule module_;
};

} // namespace tavdex
