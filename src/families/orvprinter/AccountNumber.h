#pragma once

#include "foundation/Types.h"

#include <optional>
#include <string_view>

namespace tavdex {

/// The account number in a job's PJL header, as a view into `block`: what stands in quotation marks on the line
///
///     @PJL LJOBINFO ACCOUNTNUMBER = "4711"
///
/// cut to 21 characters. The line feed before that line must be at `scanLimit` at the latest, and is overlooked when it
/// ends an empty line.
std::optional<std::string_view> findAccountNumber(Bytes block, std::uint32_t scanLimit);

} // namespace tavdex
