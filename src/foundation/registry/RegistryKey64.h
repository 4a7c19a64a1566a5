#pragma once

#include "foundation/Types.h"
#include "foundation/system/Handles.h"

#include <climits>
#include <string>
#include <vector>

namespace tavdex {

/// An open key of the 64-bit registry view, used by one thread for one operation. Keys that it creates are open to
/// everyone. Every failure throws a `Win32Exception`, whose code is 0 when only a value's type was wrong.
class RegistryKey64 : NonCopyable
{
public:
    static constexpr REGSAM kReadWrite =
        KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;

    RegistryKey64(const std::string& path, bool create, HKEY root, REGSAM access);

    virtual ~RegistryKey64() = default;
    virtual void setAccess(REGSAM access);
    virtual void open(const std::string& path, bool create, HKEY root);

    static void regOpenKeyEx(HKEY root, const std::string& path, DWORD options, REGSAM access, HKEY* key);
    static void regCreateKeyEx(HKEY root, const std::string& path, DWORD reserved, char* keyClass, DWORD options,
                               REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition);

    void flush();

    /// False when there is no such value. An expandable text is not expanded.
    bool getValue(const std::string& name, std::uint32_t& value) const;
    bool getValue(const std::string& name, std::string& value) const;
    bool getValue(const std::string& name, std::vector<std::uint8_t>& value) const;

    void setValue(const std::string& name, std::uint32_t value);
    void setValue(const std::string& name, const std::string& value);
    void setValue(const std::string& name, Bytes value);
    void deleteValue(const std::string& name);

    /// Both append to `names`.
    void getChildrenNames(std::vector<std::string>& names, int max = INT_MAX) const;
    void getValueNames(std::vector<std::string>& names) const;

    /// Deletes a key with all below it. A missing key is no failure, and one named "SOFTWARE" is spared.
    static void recurseDeleteKey(const char* subKey, HKEY parent);
    static bool deleteKeyTree(const std::string& path, HKEY root);

private:
    LSTATUS query(const std::string& name, DWORD& type, std::vector<std::uint8_t>& bytes) const;
    void write(const char* failureMessage, const std::string& name, DWORD type, const void* bytes, std::size_t size);

    UniqueKey key_;
    REGSAM access_ = 0;
};

} // namespace tavdex
