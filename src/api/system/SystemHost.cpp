#include "api/system/System.h"
#include "foundation/CopyOut.h"
#include "foundation/errors/Exception.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/PersistenceStore.h"
#include "foundation/registry/Settings.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"
#include "foundation/text/XmlElements.h"

#include <wincrypt.h>

#include <algorithm>

namespace tavdex {
namespace {

constexpr std::size_t kMaxPcNameLength = 14;
/// Of a PIN, and the least that a default code page takes in a client's buffer.
constexpr std::size_t kFourDigits = 4;
constexpr char kFactoryPin[] = "0000";

/// The one registry value that holds all the facts, as a property text. No other thread or process changes it while
/// this object lives.
class HostFacts
{
public:
    HostFacts() { key_.getValue(kValueName, facts_); }

    std::optional<std::string> find(std::string_view descriptor) const
    {
        return PropertyAccessor::findString(facts_, descriptor);
    }

    void store(std::string_view descriptor, std::string_view storedForm)
    {
        PropertyAccessor::setString(facts_, descriptor, storedForm);
        key_.setValue(kValueName, facts_);
    }

private:
    static constexpr char kValueName[] = "HostInfo1";

    InterProcessLock lock_ = PersistenceStore::getInstance().lock();
    RegistryKey64 key_{Localize::getInstance().getRegistryPath(Scope::Shared) + "Settings", true, HKEY_LOCAL_MACHINE,
                       RegistryKey64::kReadWrite};
    std::string facts_;
};

/// Appends a byte for every two characters. What is no hexadecimal digit counts as 0.
void hexStringToBytes(std::string_view text, Data& bytes)
{
    for (; text.size() >= 2; text.remove_prefix(2)) {
        const auto byte =
            static_cast<std::uint8_t>(std::max(hexDigitValue(text[0]), 0) << 4 | std::max(hexDigitValue(text[1]), 0));
        bytes.append(&byte, 1);
    }
}

DATA_BLOB blobOf(Bytes bytes)
{
    return {static_cast<DWORD>(bytes.size()), const_cast<BYTE*>(bytes.data())};
}

/// Every user of this computer can unseal it, and nobody on another.
std::string seal(const std::string& pin)
{
    DATA_BLOB plain = blobOf(asBytes(pin));
    DATA_BLOB sealed{};
    if (!CryptProtectData(&plain, nullptr, nullptr, nullptr, nullptr,
                          CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        throwLastError("System::nyxSetHostInfo() CryptProtectData failed");
    const Unique<HLOCAL, LocalFree> owner(sealed.pbData);
    return bytesToHex({sealed.pbData, sealed.cbData});
}

/// A text that cannot be unsealed is taken for a PIN that was stored as plain text.
std::string unseal(const std::string& stored)
{
    Data bytes;
    hexStringToBytes(stored, bytes);
    DATA_BLOB sealed = blobOf(bytes.bytes());
    DATA_BLOB plain{};
    if (sealed.cbData == 0 ||
        !CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return stored;
    const Unique<HLOCAL, LocalFree> owner(plain.pbData);
    return std::string(asText({plain.pbData, plain.cbData}));
}

/// None for a descriptor that names no fact.
std::optional<std::string> storedFormOf(std::string_view descriptor, const std::string& value)
{
    if (descriptor == property::PcName)
        return bytesToHex(asBytes({value.c_str(), value.size() + 1}));
    if (descriptor == property::PinNumber)
        return seal(value);
    if (descriptor == property::CodePage)
        return value;
    return std::nullopt;
}

std::string defaultPcName()
{
    char name[MAX_PATH + 1];
    DWORD length = sizeof name;
    return GetComputerNameA(name, &length) ? std::string(name).substr(0, kMaxPcNameLength) : "UNKNOWN";
}

/// The setting is only read: creating it would put a PIN into the registry as plain text.
std::string defaultPin()
{
    std::string pin;
    Settings().getString(section::Settings, "DefaultPinNumber", pin, Scope::Local);
    const bool wellFormed = pin.size() == kFourDigits && pin.find_first_not_of("0123456789") == std::string::npos;
    return wellFormed ? pin : kFactoryPin;
}

std::optional<std::string> defaultOf(std::string_view descriptor)
{
    if (descriptor == property::PcName)
        return defaultPcName();
    if (descriptor == property::PinNumber)
        return defaultPin();
    if (descriptor != property::CodePage)
        return std::nullopt;

    std::string codePage = std::to_string(GetACP());
    codePage.resize(std::max(codePage.size(), kFourDigits), '\0');
    return codePage;
}

} // namespace

Status System::nyxSetHostInfo(ClientId, const char* descriptor, const char* value, std::uint32_t)
{
    const auto storedForm = storedFormOf(descriptor, value);
    // A tag in what goes into the text of all the facts could end its element early or begin another.
    if (!storedForm || holdsXmlTag(*storedForm))
        return ERROR_INVALID_PARAMETER;
    HostFacts().store(descriptor, *storedForm);
    return ERROR_SUCCESS;
}

Status System::nyxGetHostInfo(ClientId clientId, const char* descriptor, char* buffer, std::uint32_t size,
                              std::uint32_t& needed)
{
    // Held to the end, so that a default never replaces what another has set meanwhile.
    const HostFacts facts;
    const std::string_view fact = descriptor;
    if (const auto stored = facts.find(fact)) {
        if (fact != property::PcName)
            return copyOut(fact == property::PinNumber ? unseal(*stored) : *stored, buffer, size, needed);
        Data name;
        hexStringToBytes(*stored, name);
        return copyOut(name.bytes(), buffer, size, needed);
    }

    needed = 0;
    const auto value = defaultOf(fact);
    if (!value)
        return ERROR_NOT_FOUND;
    if (const Status status = copyOut(*value, buffer, size, needed))
        return status;
    return nyxSetHostInfo(clientId, descriptor, value->c_str(), needed);
}

} // namespace tavdex
