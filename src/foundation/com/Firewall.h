#pragma once

// A program's permissions in the Windows Firewall. Before Vista they are the current profile's list of authorized
// applications; from Vista on they are rules. Programs are named by their full path.

#include "foundation/Types.h"
#include "foundation/system/OsVersion.h"

#include <string_view>

namespace tavdex {

/// Whether this version of Windows has a firewall that can be administered.
bool isFirewallAvailable(const OsVersion& os = OsVersion::getInstance());

// The list of authorized applications. Each of these waits for a worker thread, whose apartment cannot clash with the
// caller's. An empty path is the host program. ERROR_NOT_SUPPORTED: no firewall; ERROR_INTERNAL_ERROR: no profile.

/// Whether the current profile can be reached.
bool isFirewallManagerAvailable(const OsVersion& os = OsVersion::getInstance());
Status queryAuthorizedApplication(std::wstring_view path, bool& enabled, bool& found,
                                  const OsVersion& os = OsVersion::getInstance());
Status removeAuthorizedApplication(std::wstring_view path, const OsVersion& os = OsVersion::getInstance());

// The rules, or before Vista the list. Rules are walked on the calling thread, and the answer is always success: a
// firewall that cannot be reached, as from the multithreaded apartment, has no rules. An empty path has none either.

/// Counts only the program's rules for any protocol.
Status isApplicationAuthorized(std::wstring_view path, bool& enabled, bool& found,
                               const OsVersion& os = OsVersion::getInstance());
Status removeFirewallRules(std::wstring_view path, const OsVersion& os = OsVersion::getInstance());

} // namespace tavdex
