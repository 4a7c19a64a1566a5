#pragma once

#include "foundation/registry/BasicSettings64.h"

namespace tavdex {

class Localize;

/// The product's settings, below the product key of the module's brand. Built on the stack where a value is needed;
/// `Localize` must exist.
class Settings : public BasicSettings64
{
public:
    Settings();

    /// Deletes the local scope. When it was the last, also the shared network settings and, unless
    /// "DeleteStoreOnUninstall" spares stored devices, the whole brand key. False when the shared data are left alone.
    bool uninstall() override;
    std::string getKeyPath(Scope scope) override;
    /// Whether the local scope's key existed when this object was built.
    virtual bool isValid();
    virtual Status createLocalKey();
    virtual bool hasFlaggedBrandRow(HMODULE module);
    virtual bool isInbox();
    /// "RUV3" or else "RUV1", if it is listed or its DLL is in the system directory.
    virtual Status selectNetworkTransport(std::string& transport);
    /// Appends the device families that are switched on for the transport named `prefix`.
    virtual Status getSupportedDevices(std::vector<std::string>& names, const char* prefix);

    /// A tuning value of the local section "Settings": get-or-create, and the default when even that fails.
    std::uint32_t getTuningValue(const std::string& name, std::uint32_t defaultValue);

private:
    Localize& localize_;
    bool valid_;
};

} // namespace tavdex
