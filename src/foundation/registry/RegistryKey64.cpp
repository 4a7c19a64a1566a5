#include "foundation/registry/RegistryKey64.h"

#include "foundation/errors/Exception.h"
#include "foundation/registry/ValueQuery.h"
#include "foundation/system/Security.h"
#include "foundation/text/Text.h"

namespace tavdex {
namespace {

/// Most values fit, and are then read in one call.
constexpr std::size_t kFirstGuess = 1024;

void check(LSTATUS result, std::string_view message, SourceLocation where = {})
{
    if (result != ERROR_SUCCESS)
        throwWin32(message, result, where);
}

/// Appends what `nameAt(index, buffer, &size)` gives, and answers the failure that ended it early.
template <class NameAt>
LSTATUS enumerate(std::vector<std::string>& names, int max, NameAt nameAt)
{
    for (int index = 0; index < max; ++index) {
        char name[MAX_PATH + 1];
        DWORD size = sizeof name;
        const LSTATUS result = nameAt(index, name, &size);
        if (result != ERROR_SUCCESS)
            return result == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : result;
        names.emplace_back(name, size);
    }
    return ERROR_SUCCESS;
}

LSTATUS enumerateChildren(HKEY key, std::vector<std::string>& names, int max)
{
    return enumerate(names, max, [&](DWORD index, char* name, DWORD* size) {
        return RegEnumKeyExA(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace

RegistryKey64::RegistryKey64(const std::string& path, bool create, HKEY root, REGSAM access)
{
    RegistryKey64::setAccess(access);
    RegistryKey64::open(path, create, root);
}

void RegistryKey64::setAccess(REGSAM access)
{
    access_ = OsVersion::isWow64() ? access | KEY_WOW64_64KEY : access;
}

void RegistryKey64::open(const std::string& path, bool create, HKEY root)
{
    try {
        regOpenKeyEx(root, path, 0, access_, Out(key_));
    } catch (const Win32Exception&) {
        if (!create)
            throw;
        SecurityEveryone everyone(true);
        char noClass[] = "";
        regCreateKeyEx(root, path, 0, noClass, REG_OPTION_NON_VOLATILE, access_, everyone.getSecurityAttributes(),
                       Out(key_), nullptr);
    }
}

void RegistryKey64::regOpenKeyEx(HKEY root, const std::string& path, DWORD options, REGSAM access, HKEY* key)
{
    check(RegOpenKeyExA(root, path.c_str(), options, access, key), "RegistryKey64::regOpenKeyEx()");
}

void RegistryKey64::regCreateKeyEx(HKEY root, const std::string& path, DWORD reserved, char* keyClass, DWORD options,
                                   REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition)
{
    check(RegCreateKeyExA(root, path.c_str(), reserved, keyClass, options, access, security, key, disposition),
          "RegistryKey64::regCreateKeyEx()");
}

void RegistryKey64::flush()
{
    RegFlushKey(key_.get());
}

/// Leaves exactly the stored bytes in `bytes`, also when another process makes the value grow meanwhile.
LSTATUS RegistryKey64::query(const std::string& name, DWORD& type, std::vector<std::uint8_t>& bytes) const
{
    constexpr int kMaxAttempts = 8;
    LSTATUS result = ERROR_MORE_DATA;
    bytes.resize(kFirstGuess);
    for (int attempt = 0; attempt < kMaxAttempts && result == ERROR_MORE_DATA; ++attempt) {
        auto size = static_cast<DWORD>(bytes.size());
        result = RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, bytes.data(), &size);
        bytes.resize(result == ERROR_MORE_DATA ? std::max<std::size_t>(size, 2 * bytes.size()) : size);
    }
    return result;
}

bool RegistryKey64::getValue(const std::string& name, std::uint32_t& value) const
{
    return queryLongValue("RegistryKey64::getValue(ulong)", key_.get(), name, value);
}

bool RegistryKey64::getValue(const std::string& name, std::string& value) const
{
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
    const LSTATUS result = query(name, type, bytes);
    if (result == ERROR_FILE_NOT_FOUND)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throwUnreadable("RegistryKey64::getValue(string) " + name, result, false);
    if (result != ERROR_SUCCESS)
        throwUnreadable("RegistryKey64::getValue() " + name, result, true);
    value = untilZero(asText(bytes));
    return true;
}

bool RegistryKey64::getValue(const std::string& name, std::vector<std::uint8_t>& value) const
{
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
    const LSTATUS result = query(name, type, bytes);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA)
        return false;
    if (result != ERROR_SUCCESS || type != REG_BINARY)
        throwUnreadable("RegistryKey64::getValue(binary)" + name, result, type == REG_BINARY);
    value = std::move(bytes);
    return true;
}

void RegistryKey64::setValue(const std::string& name, std::uint32_t value)
{
    write("RegistryKey64::setValue(ulong): Unable to set ", name, REG_DWORD, &value, sizeof value);
}

void RegistryKey64::setValue(const std::string& name, const std::string& value)
{
    write("RegistryKey64::setValue(string): Unable to set ", name, REG_SZ, value.c_str(), value.size() + 1);
}

void RegistryKey64::setValue(const std::string& name, Bytes value)
{
    write("RegistryKey64::setValue(binary): Unable to set ", name, REG_BINARY, value.data(), value.size());
}

void RegistryKey64::write(const char* failureMessage, const std::string& name, DWORD type, const void* bytes,
                          std::size_t size)
{
    check(RegSetValueExA(key_.get(), name.c_str(), 0, type, static_cast<const BYTE*>(bytes), static_cast<DWORD>(size)),
          failureMessage + name);
}

void RegistryKey64::deleteValue(const std::string& name)
{
    check(RegDeleteValueA(key_.get(), name.c_str()), "RegistryKey64::deleteValue()");
}

void RegistryKey64::getChildrenNames(std::vector<std::string>& names, int max) const
{
    check(enumerateChildren(key_.get(), names, max), "RegistryKey64::getChildrenNames()");
}

void RegistryKey64::getValueNames(std::vector<std::string>& names) const
{
    const LSTATUS result = enumerate(names, INT_MAX, [&](DWORD index, char* name, DWORD* size) {
        return RegEnumValueA(key_.get(), index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
    check(result, "RegistryKey64:getValueNames()");
}

void RegistryKey64::recurseDeleteKey(const char* subKey, HKEY parent)
{
    {
        UniqueKey key;
        const LSTATUS result = RegOpenKeyExA(parent, subKey, 0, kReadWrite, Out(key));
        if (result == ERROR_FILE_NOT_FOUND)
            return;
        check(result, "RegistryKey64::recurseDeleteKey() RegOpenKey()");

        // A child that stays, because it is spared or could not be listed, makes the deletion below fail.
        std::vector<std::string> children;
        enumerateChildren(key.get(), children, INT_MAX);
        for (const std::string& child : children)
            recurseDeleteKey(child.c_str(), key.get());
    }
    if (!equalsIgnoringCase(subKey, "SOFTWARE"))
        check(RegDeleteKeyA(parent, subKey), "RegistryKey64::recurseDeleteKey() RegDeleteKey()");
}

bool RegistryKey64::deleteKeyTree(const std::string& path, HKEY root)
{
    recurseDeleteKey(path.c_str(), root);
    return true;
}

} // namespace tavdex
