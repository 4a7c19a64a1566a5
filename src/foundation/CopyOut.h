#pragma once

#include "foundation/Types.h"

#include <cstring>
#include <string>

namespace tavdex {

/// The buffer rule of every output: `needed` is always written, and the value is copied only when all of it fits.
inline Status copyOut(Bytes value, void* buffer, std::uint32_t size, std::uint32_t& needed)
{
    needed = static_cast<std::uint32_t>(value.size());
    if (value.empty())
        return status::Success;
    if (!buffer || size < value.size())
        return status::InsufficientBuffer;
    std::memcpy(buffer, value.data(), value.size());
    return status::Success;
}

/// The same for a narrow or wide text with its terminating zero. Sizes count bytes.
template <class Char>
Status copyOut(const std::basic_string<Char>& text, void* buffer, std::uint32_t size, std::uint32_t& needed)
{
    const Bytes bytes(reinterpret_cast<const std::uint8_t*>(text.c_str()), (text.size() + 1) * sizeof(Char));
    return copyOut(bytes, buffer, size, needed);
}

} // namespace tavdex
