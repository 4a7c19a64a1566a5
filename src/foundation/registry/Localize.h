#pragma once

#include "foundation/Singleton.h"
#include "foundation/registry/Scope.h"

#include <string>

namespace tavdex {

/// Everything that follows from the library's own file name: its local id, its brand, and its registry paths.
///
/// The local id is the name in lower case without its extension and the four characters before that: "abcdcore.dll" has
/// "abcd". It names the local registry scope, the log, the plug-in files and the discovery mutex.
///
/// `createInstance` takes the library's module. The instance never changes, so any thread may read it.
class Localize : public Singleton<Localize>
{
public:
    /// The size of the buffers below. Longer texts are cut.
    static constexpr std::size_t kBufferSize = 256;

    explicit Localize(HMODULE module);

    /// Throws a plain text before `createInstance`.
    static Localize& getInstance();

    std::string getModulePath() const { return modulePath_; }
    std::string getLocalId() const { return localId_; }
    /// "Software\<brand>"
    std::string getBrandKey() const;
    /// "Software\<brand>\Nyx\"
    std::string getProductKey() const;
    std::string getRegistryPath(Scope scope) const;

    /// Whether the device with this IEEE-1284 id belongs to the module's brand.
    bool matchesManufacturer(const std::string& deviceId) const;
    /// The local runtime value "DefaultModelName". Throws when it cannot be read.
    std::string getDefaultPrinterModelId() const;

    // The same for any module. False on failure; `buildBrandKey` also when it wrote the fall-back key.
    static bool GetLocalId(HMODULE module, char* localId);
    static bool buildBrandKey(HMODULE module, char* key);
    static bool buildProductKey(HMODULE module, char* key);
    static bool buildRegistryPath(HMODULE module, Scope scope, char* path);
    static bool hasFlaggedBrandRow(HMODULE module);
    /// Reads a value of any type from the section "Runtime" of the given local id.
    static Status getLocalizedValue(HMODULE module, const char* localId, const char* valueName, char* buffer,
                                    std::uint32_t size);

private:
    HMODULE module_;
    std::string localId_;
    std::string modulePath_;
};

} // namespace tavdex
