#pragma once

// Keeps the password of a scan profile out of the log. A profile is the client's text: it may be malformed, and spell
// its elements in any way that XML allows. So nothing is parsed here, and in doubt more is hidden than the password.

#include "foundation/Types.h"

#include <string>

namespace tavdex {

/// What a log line shows in place of a secret.
inline constexpr char kNotShown[] = "***";

/// Whether the bytes, read as narrow or as wide text, could hold a password.
bool mayHoldPassword(Bytes bytes);

/// The text without all that could be a password's value.
std::string withoutPassword(std::string_view text);

} // namespace tavdex
