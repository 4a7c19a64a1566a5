#pragma once

#include "foundation/system/Security.h"

#include <string>

namespace tavdex::netdiscovery {

/// An open registry key, just enough to read a switch. Keys that it creates are open to everyone. Every failure throws
/// a `Win32Exception`.
class RegistryKey : NonCopyable
{
public:
    RegistryKey(const std::string& path, bool create, HKEY hive, REGSAM access);

    virtual ~RegistryKey() = default;
    virtual void setAccess(REGSAM access) { access_ = access; }
    virtual void open(const std::string& path, bool create, HKEY hive);

    /// Whether the key can be opened for reading, in the 64-bit view. Does not throw.
    static bool exists(const std::string& path, HKEY hive);

    /// False when there is no such value.
    bool getValue(const std::string& name, std::uint32_t& value) const;

private:
    void regOpenKeyEx(HKEY hive, const std::string& path);
    void regCreateKeyEx(HKEY hive, const std::string& path);

    SecurityEveryone security_{true};
    UniqueKey key_;
    REGSAM access_;
};

} // namespace tavdex::netdiscovery
