#include "foundation/registry/Localize.h"

#include "foundation/errors/Exception.h"
#include "foundation/registry/Brands.h"
#include "foundation/system/Handles.h"
#include "foundation/system/Paths.h"
#include "foundation/text/StringBuilder.h"

#include <algorithm>
#include <optional>

namespace tavdex {
namespace {

std::string cut(std::string text)
{
    text.resize(std::min(text.size(), Localize::kBufferSize - 1));
    return text;
}

bool store(const std::string& text, char* buffer)
{
    if (buffer)
        std::copy_n(text.c_str(), text.size() + 1, buffer);
    return buffer != nullptr;
}

std::optional<std::string> localIdOf(HMODULE module)
{
    constexpr std::size_t kSuffixLength = 4;
    const std::string path = getModuleFileName(module);
    if (path.empty())
        return std::nullopt;

    const std::string name = toLower(path.substr(path.rfind('\\') + 1));
    const std::size_t stem = std::min(name.rfind('.'), name.size());
    return cut(name.substr(0, stem - std::min(stem, kSuffixLength)));
}

const brands::Row* findBrand(std::string_view localId)
{
    const auto* row =
        std::ranges::find_if(brands::kTable, [&](const brands::Row& it) { return localId.starts_with(it.code); });
    return row != std::end(brands::kTable) ? row : nullptr;
}

bool isFlagged(std::string_view localId)
{
    return std::ranges::any_of(brands::kTable,
                               [&](const brands::Row& row) { return localId.starts_with(row.code) && row.flag != 0; });
}

std::string brandKeyOf(std::string_view localId)
{
    const brands::Row* brand = findBrand(localId);
    return concat("Software\\", brand ? brand->registryFolder : brands::kFallbackFolder);
}

std::string productKeyOf(std::string_view localId)
{
    return brandKeyOf(localId) + "\\Nyx\\";
}

std::string registryPathOf(const std::string& localId, Scope scope)
{
    switch (scope) {
    case Scope::Local:
        return cut(productKeyOf(localId) + "Local\\" + localId + "\\");
    case Scope::Shared:
        return productKeyOf(localId) + "Shared\\";
    default:
        return "Software\\VeltraxTemp\\temp";
    }
}

} // namespace

Localize::Localize(HMODULE module) : module_(module), modulePath_(getModuleFileName(module))
{
    if (modulePath_.empty())
        throwWin32("Localize::Localize(): GetModuleFileName failed", ERROR_SUCCESS);
    const auto localId = localIdOf(module);
    if (!localId)
        throwWin32("Localize::Localize(): GetLocalId failed", ERROR_SUCCESS);
    localId_ = *localId;
}

Localize& Localize::getInstance()
{
    if (Localize* instance = findInstance())
        return *instance;
    throw "You must call Localize::createInstance() before calling getInstance()";
}

std::string Localize::getBrandKey() const
{
    return brandKeyOf(localId_);
}

std::string Localize::getProductKey() const
{
    return productKeyOf(localId_);
}

std::string Localize::getRegistryPath(Scope scope) const
{
    return registryPathOf(localId_, scope);
}

bool Localize::matchesManufacturer(const std::string& deviceId) const
{
    const bool flagged = isFlagged(localId_);
    if (flagged && contains(localId_, brands::kLaserCode) && contains(deviceId, brands::kLaserEngineMaker))
        return true;
    if (flagged && contains(localId_, brands::kGenericCode))
        return !contains(deviceId, brands::kExcludedOemBrand) || contains(deviceId, "Generic") ||
               contains(deviceId, ":Printer");

    const std::string lowerId = toLower(deviceId);
    return std::ranges::any_of(brands::kTable, [&](const brands::Row& row) {
        return contains(lowerId, toLower(row.manufacturer)) && (row.flag != 0) == flagged &&
               contains(localId_, row.code);
    });
}

std::string Localize::getDefaultPrinterModelId() const
{
    char buffer[kBufferSize] = {};
    const Status status = getLocalizedValue(module_, localId_.c_str(), "DefaultModelName", buffer, sizeof buffer);
    if (status != ERROR_SUCCESS)
        throwWin32("Localize::getDefaultPrinterModelId(): GetLocalizedLong() failed", status);
    return std::string(untilZero({buffer, sizeof buffer}));
}

bool Localize::GetLocalId(HMODULE module, char* localId)
{
    const auto id = localIdOf(module);
    return id && store(*id, localId);
}

bool Localize::buildBrandKey(HMODULE module, char* key)
{
    const std::string localId = localIdOf(module).value_or("");
    return store(brandKeyOf(localId), key) && findBrand(localId);
}

bool Localize::buildProductKey(HMODULE module, char* key)
{
    return store(productKeyOf(localIdOf(module).value_or("")), key);
}

bool Localize::buildRegistryPath(HMODULE module, Scope scope, char* path)
{
    const auto localId = localIdOf(module);
    return localId && store(registryPathOf(*localId, scope), path);
}

bool Localize::hasFlaggedBrandRow(HMODULE module)
{
    return isFlagged(localIdOf(module).value_or(""));
}

Status Localize::getLocalizedValue(HMODULE module, const char* localId, const char* valueName, char* buffer,
                                   std::uint32_t size)
{
    if (!localId || !valueName || !buffer)
        return ERROR_INVALID_PARAMETER;
    char productKey[kBufferSize];
    if (!buildProductKey(module, productKey))
        return ERROR_NOT_FOUND;

    const std::string path = cut(compose(productKey, "Local\\", localId, "\\Runtime"));
    UniqueKey key;
    if (const LSTATUS result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, Out(key)))
        return result;
    DWORD length = size;
    return RegQueryValueExA(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &length);
}

} // namespace tavdex
