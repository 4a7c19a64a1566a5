#include "support/Sandbox.h"

#include "foundation/text/Properties.h"
#include "foundation/text/StringBuilder.h"

#include <fstream>
#include <stdexcept>

namespace tavdex::test {
namespace {

constexpr char kSandboxVariable[] = "TAVDEX_TEST_SANDBOX";
/// One that exists anyway, so that a sandbox leaves nothing behind.
const std::string kSandboxesKey = "Software\\";

void check(LSTATUS result, const std::string& path)
{
    if (result != ERROR_SUCCESS)
        throw std::runtime_error(compose("registry error ", result, " at ", path));
}

UniqueKey create(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    check(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), path);
    return UniqueKey(key);
}

/// What the system's own functions need there: to tell the computer's name, and to protect data.
void copySystemKeys(HKEY sandbox)
{
    for (const char* path :
         {"System\\CurrentControlSet\\Control\\ComputerName", "Software\\Microsoft\\Cryptography\\Defaults"})
        check(RegCopyTreeA(HKEY_LOCAL_MACHINE, path, create(sandbox, path).get()), path);
}

} // namespace

Sandbox::Sandbox()
{
    char parents[MAX_PATH];
    inherited_ = GetEnvironmentVariableA(kSandboxVariable, parents, sizeof parents) != 0;

    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    name_ = inherited_ ? parents : compose("tavdex-", GetCurrentProcessId(), '-', now.QuadPart);
    SetEnvironmentVariableA(kSandboxVariable, name_.c_str());

    directory_ = std::filesystem::temp_directory_path() / name_;
    std::filesystem::create_directories(directory_);
    SetEnvironmentVariableW(L"ALLUSERSPROFILE", directory_.c_str());

    machine_ = create(HKEY_CURRENT_USER, kSandboxesKey + name_);
    if (!inherited_)
        copySystemKeys(machine_.get());
    check(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_.get()), name_);
}

Sandbox::~Sandbox()
{
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    if (inherited_)
        return;

    SetEnvironmentVariableA(kSandboxVariable, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, (kSandboxesKey + name_).c_str());
    std::error_code inUse;
    std::filesystem::remove_all(directory_, inUse);
}

std::string Sandbox::readLog(const std::string& fileName) const
{
    std::ifstream file(directory_ / fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

namespace registry {

void createKey(const std::string& path)
{
    create(HKEY_LOCAL_MACHINE, path);
}

bool keyExists(const std::string& path)
{
    UniqueKey key;
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, Out(key)) == ERROR_SUCCESS;
}

void setValue(const std::string& path, const std::string& name, DWORD type, Bytes bytes)
{
    const UniqueKey key = create(HKEY_LOCAL_MACHINE, path);
    check(RegSetValueExA(key.get(), name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size())), path);
}

void setLong(const std::string& path, const std::string& name, std::uint32_t value)
{
    setValue(path, name, REG_DWORD, {reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

void setText(const std::string& path, const std::string& name, const std::string& text)
{
    setValue(path, name, REG_SZ, asBytes({text.c_str(), text.size() + 1}));
}

std::optional<std::uint32_t> getLong(const std::string& path, const std::string& name)
{
    std::uint32_t value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size))
        return std::nullopt;
    return value;
}

std::optional<std::string> getText(const std::string& path, const std::string& name)
{
    std::string text(64 * 1024, '\0');
    auto size = static_cast<DWORD>(text.size());
    if (RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size))
        return std::nullopt;
    return std::string(untilZero(text));
}

void storeDevice(const std::string& store, const std::string& properties)
{
    setText(kSharedKey + store, compose(PropertyAccessor::findLong(properties, property::Handle).value()), properties);
}

std::optional<std::string> storedDevice(const std::string& store, DeviceHandle handle)
{
    return getText(kSharedKey + store, compose(handle));
}

void offerCardReports()
{
    setText(kLocalKey + "Transports\\Network", "RUV3", "ruv3.dll");
    setLong(kLocalKey + "Runtime\\SupportedDevices", "RUV3KELCARDREADER", 1);
}

void switchLogOn()
{
    setLong(kLocalKey + "Logger", "startLog", 1);
    setLong(kLocalKey + "Logger", "Clocktime_In_Header", 0);
}

} // namespace registry
} // namespace tavdex::test
