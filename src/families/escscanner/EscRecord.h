#pragma once

#include "foundation/Types.h"

#include <algorithm>
#include <optional>

namespace tavdex {

/// A block that an ESC-command scanner sent. It is examined only as far as it has bytes.
///
///     1B 53 02 .. .. .. .. .. ss ...   a status record, with the status ss
///     1B 53 53 ...                     the end of a scan
class EscRecord
{
public:
    explicit EscRecord(Bytes bytes) : bytes_(bytes) {}

    bool isStatus() const { return startsWith(kStatus); }

    bool endsScan() const
    {
        const auto status = getStatus();
        return startsWith(kEndOfScan) || (status && std::ranges::count(kScanGoesOn, *status) == 0);
    }

    bool acknowledgesAbort() const { return getStatus().value_or(0) != 0; }

private:
    static constexpr std::uint8_t kStatus[] = {0x1B, 0x53, 0x02};
    static constexpr std::uint8_t kEndOfScan[] = {0x1B, 0x53, 0x53};
    static constexpr std::uint8_t kScanGoesOn[] = {0, 7, 8, 9};
    static constexpr std::size_t kStatusOffset = 8;

    bool startsWith(Bytes prefix) const
    {
        return bytes_.size() >= prefix.size() && std::ranges::equal(bytes_.first(prefix.size()), prefix);
    }

    std::optional<std::uint8_t> getStatus() const
    {
        if (!isStatus() || bytes_.size() <= kStatusOffset)
            return std::nullopt;
        return bytes_[kStatusOffset];
    }

    Bytes bytes_;
};

} // namespace tavdex
