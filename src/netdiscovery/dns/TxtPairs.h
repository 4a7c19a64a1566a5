#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavdex::netdiscovery {

using MacAddress = std::array<std::uint8_t, 6>;

/// Reads twelve hexadecimal digits and reverses the bits of each byte: devices announce their address in the other bit
/// order. What is no number counts as 0.
MacAddress parseMirroredMac(std::string_view text);

/// Turns the "key=value" pairs of one reply into one record per adapter port of the device, in ascending order.
///
/// A value such as "1 10.0.0.5" belongs to port 1, and all others to every port, so pairs that name no port give no
/// record. Of two pairs with the same key, the later wins. A pair that could forge other elements is dropped.
std::vector<std::string> makeRecords(const std::vector<std::string>& pairs);

} // namespace tavdex::netdiscovery
