#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavdex {

/// A Win32 error code. Codes that a plug-in answers pass through the library unchanged.
using Status = std::uint32_t;
using ClientId = std::uint32_t;
using DeviceHandle = std::uint32_t;
using Milliseconds = std::uint32_t;

/// The ids under which the library opens devices and runs exchanges of its own. No client is given one of them.
namespace ownClient {
/// The network HID monitor, and the library's own exchanges.
inline constexpr ClientId Library = 0xDEADBEEF;
/// The registration thread of the reports of all HIDs.
inline constexpr ClientId AllHids = 0xAABBCCDD;
} // namespace ownClient

/// Bytes that somebody else owns.
using Bytes = std::span<const std::uint8_t>;

inline Bytes asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(Bytes bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The codes for files that include no Windows header, such as the parsers, which also compile natively for the
/// fuzzers. All other code says `ERROR_...`.
namespace status {
inline constexpr Status Success = 0;
inline constexpr Status InvalidFunction = 1;
inline constexpr Status InvalidData = 13;
inline constexpr Status OutOfMemory = 14;
inline constexpr Status InvalidParameter = 87;
inline constexpr Status InsufficientBuffer = 122;
inline constexpr Status NotFound = 1168;
inline constexpr Status InternalError = 1359;
inline constexpr Status DatatypeMismatch = 1629;
} // namespace status

/// Base of the classes whose objects stand for something and so can be neither copied nor moved.
class NonCopyable
{
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};

} // namespace tavdex
