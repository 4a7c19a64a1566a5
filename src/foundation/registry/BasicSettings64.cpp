#include "foundation/registry/BasicSettings64.h"

#include "foundation/errors/Exception.h"

namespace tavdex {
namespace {

std::string withBackslash(std::string path)
{
    if (!path.empty() && !path.ends_with('\\'))
        path += '\\';
    return path;
}

/// Turns a registry failure into a false answer and the thread's last error.
template <class Body>
bool withLastError(Body body)
{
    Status code = ERROR_SUCCESS;
    try {
        return body();
    } catch (const Win32Exception& exception) {
        code = exception.getCode();
    }
    SetLastError(code);
    return false;
}

} // namespace

BasicSettings64::BasicSettings64(std::string root, std::string subPath, HKEY hive)
    : root_(withBackslash(std::move(root))), subPath_(withBackslash(std::move(subPath))), hive_(hive)
{}

std::string BasicSettings64::getKeyPath(Scope scope)
{
    if (subPath_.empty())
        return root_;
    return scope == Scope::Local ? root_ + "Local\\" + subPath_ : root_ + "Shared\\";
}

bool BasicSettings64::opens(const std::string& path, REGSAM access) const
{
    try {
        const RegistryKey64 key(path, false, hive_, access);
        return true;
    } catch (const Win32Exception&) {
        return false;
    }
}

RegistryKey64 BasicSettings64::openForReading(const std::string& section, Scope scope)
{
    return {getKeyPath(scope) + section, false, hive_, KEY_READ};
}

RegistryKey64 BasicSettings64::openForWriting(const std::string& section, Scope scope, bool createKey)
{
    return {getKeyPath(scope) + section, createKey, hive_, RegistryKey64::kReadWrite};
}

template <class Value>
bool BasicSettings64::read(const std::string& section, const std::string& name, Value& value, Scope scope)
{
    return withLastError([&] { return openForReading(section, scope).getValue(name, value); });
}

template <class Value>
bool BasicSettings64::write(const std::string& section, const std::string& name, const Value& value, Scope scope)
{
    return withLastError([&] {
        openForWriting(section, scope, true).setValue(name, value);
        return true;
    });
}

template <class Value>
bool BasicSettings64::create(const std::string& section, const std::string& name, Value& value,
                             const Value& defaultValue, Scope scope)
{
    if (!write(section, name, defaultValue, scope))
        return false;
    value = defaultValue;
    return true;
}

bool BasicSettings64::getLong(const std::string& section, const std::string& name, std::uint32_t& value, Scope scope)
{
    return read(section, name, value, scope);
}

bool BasicSettings64::getString(const std::string& section, const std::string& name, std::string& value, Scope scope)
{
    return read(section, name, value, scope);
}

bool BasicSettings64::getBinary(const std::string& section, const std::string& name, Data& value, Scope scope)
{
    return withLastError([&] {
        std::vector<std::uint8_t> bytes;
        if (!openForReading(section, scope).getValue(name, bytes))
            throwWin32("BasicSettings64::getBinary()", ERROR_NOT_FOUND);
        value = Data(bytes);
        return true;
    });
}

bool BasicSettings64::setLong(const std::string& section, const std::string& name, std::uint32_t value, Scope scope)
{
    return write(section, name, value, scope);
}

bool BasicSettings64::setString(const std::string& section, const std::string& name, const std::string& value,
                                Scope scope)
{
    return write(section, name, value, scope);
}

bool BasicSettings64::setBinary(const std::string& section, const std::string& name, const Data& value, Scope scope)
{
    return write(section, name, value.bytes(), scope);
}

bool BasicSettings64::getOrCreateLong(const std::string& section, const std::string& name, std::uint32_t& value,
                                      std::uint32_t defaultValue, Scope scope)
{
    return exists() && (getLong(section, name, value, scope) || create(section, name, value, defaultValue, scope));
}

bool BasicSettings64::getOrCreateString(const std::string& section, const std::string& name, std::string& value,
                                        const std::string& defaultValue, Scope scope)
{
    return exists() && (getString(section, name, value, scope) || create(section, name, value, defaultValue, scope));
}

bool BasicSettings64::getOrCreateBinary(const std::string& section, const std::string& name, Data& value,
                                        const Data& defaultValue, Scope scope)
{
    if (!exists())
        return false;
    if (getBinary(section, name, value, scope))
        return true;
    if (!setBinary(section, name, defaultValue, scope))
        return false;
    value.append(defaultValue);
    return true;
}

bool BasicSettings64::getValueNames(const std::string& section, std::vector<std::string>& names, Scope scope)
{
    return !section.empty() && withLastError([&] {
        openForReading(section, scope).getValueNames(names);
        return true;
    });
}

void BasicSettings64::getStrings(const std::string& section, std::vector<std::string>& texts, Scope scope)
{
    withLastError([&] {
        const RegistryKey64 key = openForReading(section, scope);
        std::vector<std::string> names;
        key.getValueNames(names);
        for (const std::string& name : names) {
            if (std::string text; withLastError([&] { return key.getValue(name, text); }))
                texts.push_back(std::move(text));
        }
        return true;
    });
}

Status BasicSettings64::deleteValue(const std::string& section, const std::string& name, Scope scope)
{
    const bool deleted = withLastError([&] {
        openForWriting(section, scope, false).deleteValue(name);
        return true;
    });
    return deleted ? ERROR_SUCCESS : GetLastError();
}

bool BasicSettings64::deleteSection(const std::string& section, Scope scope)
{
    // Opened first, since a missing section is a failure here and none to deleteKeyTree.
    openForWriting(section, scope, false);
    return RegistryKey64::deleteKeyTree(getKeyPath(scope) + section, hive_);
}

bool BasicSettings64::uninstall()
{
    if (!subPath_.empty()) {
        RegistryKey64::deleteKeyTree(BasicSettings64::getKeyPath(Scope::Local), hive_);

        std::vector<std::string> others;
        RegistryKey64(root_ + "Local\\", false, hive_, RegistryKey64::kReadWrite)
            .getChildrenNames(others, kMaxLocalScopes);
        if (!others.empty())
            return false;
    }
    return RegistryKey64::deleteKeyTree(root_, hive_);
}

} // namespace tavdex
