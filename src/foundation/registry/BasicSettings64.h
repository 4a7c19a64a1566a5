#pragma once

#include "foundation/Data.h"
#include "foundation/registry/RegistryKey64.h"
#include "foundation/registry/Scope.h"

namespace tavdex {

/// Registry values by scope, section and name. It holds no key: every operation opens its own.
///
/// A value operation that fails answers false and leaves the code as the thread's last error; only `deleteSection` and
/// `uninstall` throw. Reads create nothing. Get-or-create writes the default over a missing or unreadable value, but
/// only where the product is installed, that is, where the root key exists.
class BasicSettings64
{
public:
    /// With an empty `subPath`, every scope is the root itself.
    BasicSettings64(std::string root, std::string subPath, HKEY hive);

    virtual ~BasicSettings64() = default;
    /// The default is appended to `value`, which is not cleared first.
    virtual bool getOrCreateBinary(const std::string& section, const std::string& name, Data& value,
                                   const Data& defaultValue, Scope scope);
    virtual bool getBinary(const std::string& section, const std::string& name, Data& value, Scope scope);
    virtual bool getOrCreateLong(const std::string& section, const std::string& name, std::uint32_t& value,
                                 std::uint32_t defaultValue, Scope scope);
    virtual bool getLong(const std::string& section, const std::string& name, std::uint32_t& value, Scope scope);
    virtual bool getOrCreateString(const std::string& section, const std::string& name, std::string& value,
                                   const std::string& defaultValue, Scope scope);
    virtual bool getString(const std::string& section, const std::string& name, std::string& value, Scope scope);
    virtual bool setString(const std::string& section, const std::string& name, const std::string& value, Scope scope);
    virtual bool setLong(const std::string& section, const std::string& name, std::uint32_t value, Scope scope);
    /// Appends to `names`.
    virtual bool getValueNames(const std::string& section, std::vector<std::string>& names, Scope scope);
    virtual bool deleteSection(const std::string& section, Scope scope);
    virtual Status deleteValue(const std::string& section, const std::string& name, Scope scope);
    /// Deletes the local scope, and the root with it when it was the last. True when the root went.
    virtual bool uninstall();
    virtual std::string getKeyPath(Scope scope);

    bool exists() const { return opens(root_, KEY_READ); }
    bool setBinary(const std::string& section, const std::string& name, const Data& value, Scope scope);
    /// Appends the text of every value that has one, in the registry's order.
    void getStrings(const std::string& section, std::vector<std::string>& texts, Scope scope);

protected:
    /// More local scopes than this are never listed.
    static constexpr int kMaxLocalScopes = 100;

    bool opens(const std::string& path, REGSAM access) const;

private:
    RegistryKey64 openForReading(const std::string& section, Scope scope);
    RegistryKey64 openForWriting(const std::string& section, Scope scope, bool createKey);

    template <class Value>
    bool read(const std::string& section, const std::string& name, Value& value, Scope scope);
    template <class Value>
    bool write(const std::string& section, const std::string& name, const Value& value, Scope scope);
    template <class Value>
    bool create(const std::string& section, const std::string& name, Value& value, const Value& defaultValue,
                Scope scope);

    std::string root_;
    std::string subPath_;
    HKEY hive_;
};

} // namespace tavdex
