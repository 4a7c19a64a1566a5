#pragma once

// The six bytes by which devices tell this host from others.

#include "foundation/Data.h"
#include "foundation/registry/Scope.h"

namespace tavdex {

Data drawRandomHostId();

/// The id in the setting of that name. `fresh` is stored there when there is none yet, and serves when the settings
/// cannot be reached.
Data getStoredHostId(const char* settingName, Scope scope, const Data& fresh);

} // namespace tavdex
