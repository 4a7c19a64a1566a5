#include "netdiscovery/trace/RegistryKey.h"

#include "foundation/errors/Exception.h"
#include "foundation/registry/ValueQuery.h"

namespace tavdex::netdiscovery {

RegistryKey::RegistryKey(const std::string& path, bool create, HKEY hive, REGSAM access) : access_(access)
{
    RegistryKey::open(path, create, hive);
}

void RegistryKey::open(const std::string& path, bool create, HKEY hive)
{
    try {
        regOpenKeyEx(hive, path);
    } catch (const Win32Exception&) {
        if (!create)
            throw;
        regCreateKeyEx(hive, path);
    }
}

bool RegistryKey::exists(const std::string& path, HKEY hive)
{
    const REGSAM access = OsVersion::isWow64() ? KEY_READ | KEY_WOW64_64KEY : KEY_READ;
    UniqueKey key;
    return RegOpenKeyExA(hive, path.c_str(), 0, access, Out(key)) == ERROR_SUCCESS;
}

bool RegistryKey::getValue(const std::string& name, std::uint32_t& value) const
{
    return queryLongValue("RegistryKey::getValue(ulong)", key_.get(), name, value);
}

void RegistryKey::regOpenKeyEx(HKEY hive, const std::string& path)
{
    if (const LSTATUS result = RegOpenKeyExA(hive, path.c_str(), 0, access_, Out(key_)))
        throwWin32("RegistryKey::regOpenKeyEx()", result);
}

void RegistryKey::regCreateKeyEx(HKEY hive, const std::string& path)
{
    char noClass[] = "";
    if (const LSTATUS result = RegCreateKeyExA(hive, path.c_str(), 0, noClass, REG_OPTION_NON_VOLATILE, access_,
                                               security_.getSecurityAttributes(), Out(key_), nullptr))
        throwWin32("RegistryKey::regCreateKeyEx()", result);
}

} // namespace tavdex::netdiscovery
