#include "foundation/registry/Settings.h"

#include "foundation/errors/Exception.h"
#include "foundation/registry/Localize.h"
#include "foundation/text/StringBuilder.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace tavdex {
namespace {

/// In order of preference.
constexpr const char* kNetworkTransports[] = {"RUV3", "RUV1"};

bool isInSystemDirectory(const std::string& fileName)
{
    char directory[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryA(directory, sizeof directory);
    if (length == 0 || length >= sizeof directory)
        return false;
    const std::string path = compose(directory, '\\', fileName);
    return adoptFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) != nullptr;
}

/// Whether `list` finds no names in a key. A missing key is empty; of one that cannot be listed, nobody knows.
template <class List>
std::optional<bool> isEmpty(const std::string& path, List list)
{
    try {
        std::vector<std::string> names;
        list(RegistryKey64(path, false, HKEY_LOCAL_MACHINE, RegistryKey64::kReadWrite), names);
        return names.empty();
    } catch (const Win32Exception& exception) {
        return exception.getCode() == ERROR_FILE_NOT_FOUND ? std::optional(true) : std::nullopt;
    }
}

} // namespace

Settings::Settings()
    : BasicSettings64(Localize::getInstance().getProductKey(), Localize::getInstance().getLocalId(),
                      HKEY_LOCAL_MACHINE),
      localize_(Localize::getInstance()), valid_(opens(Settings::getKeyPath(Scope::Local), RegistryKey64::kReadWrite))
{}

std::string Settings::getKeyPath(Scope scope)
{
    return localize_.getRegistryPath(scope);
}

bool Settings::isValid()
{
    return valid_;
}

Status Settings::createLocalKey()
{
    try {
        const RegistryKey64 key(getKeyPath(Scope::Local), true, HKEY_LOCAL_MACHINE, RegistryKey64::kReadWrite);
        valid_ = true;
    } catch (const Exception&) {
        valid_ = false;
    }
    return valid_ ? ERROR_SUCCESS : ERROR_INTERNAL_ERROR;
}

bool Settings::hasFlaggedBrandRow(HMODULE module)
{
    return Localize::hasFlaggedBrandRow(module);
}

bool Settings::isInbox()
{
    std::uint32_t inbox = 0;
    return getLong(section::Settings, "Inbox", inbox, Scope::Local) && inbox != 0;
}

std::uint32_t Settings::getTuningValue(const std::string& name, std::uint32_t defaultValue)
{
    std::uint32_t value = defaultValue;
    getOrCreateLong(section::Settings, name, value, defaultValue, Scope::Local);
    return value;
}

Status Settings::selectNetworkTransport(std::string& transport)
{
    std::vector<std::string> listed;
    if (!getValueNames(section::NetworkTransports, listed, Scope::Local))
        listed.clear();

    const auto* choice = std::ranges::find_first_of(kNetworkTransports, listed);
    if (choice == std::end(kNetworkTransports)) {
        choice = std::ranges::find_if(kNetworkTransports, [&](const char* name) {
            return isInSystemDirectory(localize_.getLocalId() + toLower(name) + ".dll");
        });
    }

    transport = choice != std::end(kNetworkTransports) ? *choice : "";
    return transport.empty() ? ERROR_NOT_FOUND : ERROR_SUCCESS;
}

Status Settings::getSupportedDevices(std::vector<std::string>& names, const char* prefix)
{
    constexpr char kSection[] = "Runtime\\SupportedDevices\\";
    std::vector<std::string> switches;
    if (!getValueNames(kSection, switches, Scope::Local))
        return ERROR_NOT_FOUND;

    // A switch is named by a transport and a family, one after the other.
    const std::string_view transport = orEmpty(prefix);
    for (const std::string& name : switches) {
        std::uint32_t supported = 0;
        if (getLong(kSection, name, supported, Scope::Local) && supported != 0 &&
            equalsIgnoringCase(name.substr(0, transport.size()), transport))
            names.push_back(name.substr(transport.size()));
    }
    return ERROR_SUCCESS;
}

bool Settings::uninstall()
{
    // Without a local id, the local scope's path is that of all local scopes.
    if (localize_.getLocalId().empty())
        return false;

    std::uint32_t deleteStores = 1;
    getLong(section::Settings, "DeleteStoreOnUninstall", deleteStores, Scope::Local);

    RegistryKey64::deleteKeyTree(getKeyPath(Scope::Local), HKEY_LOCAL_MACHINE);
    valid_ = false;

    // The shared data are also other installations': in doubt, they stay.
    const auto listScopes = [](const RegistryKey64& key, auto& names) { key.getChildrenNames(names, kMaxLocalScopes); };
    if (!isEmpty(localize_.getProductKey() + "Local", listScopes).value_or(false))
        return false;

    const std::string shared = getKeyPath(Scope::Shared);
    bool keepStores = false;
    if (deleteStores == 0) {
        for (const char* store : {section::PrinterStore, section::ScannerStore}) {
            const auto empty = isEmpty(shared + store, std::mem_fn(&RegistryKey64::getValueNames));
            if (!empty.has_value())
                return false;
            keepStores |= !*empty;
        }
    }

    RegistryKey64::deleteKeyTree(shared + "Ip1\\Settings\\", HKEY_LOCAL_MACHINE);
    if (!keepStores)
        RegistryKey64::deleteKeyTree(localize_.getBrandKey(), HKEY_LOCAL_MACHINE);
    return true;
}

} // namespace tavdex
