#pragma once

#include "foundation/Types.h"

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

    bool endsScan() const
    {
        const auto status = getStatus();
        return isOfKind(kEndOfScan) || (status && *status != 0 && *status != 7 && *status != 8 && *status != 9);
    }

    bool acknowledgesAbort() const { return getStatus().value_or(0) != 0; }

private:
    static constexpr std::uint8_t kStatus = 0x02;
    static constexpr std::uint8_t kEndOfScan = 0x53;
    static constexpr std::size_t kStatusOffset = 8;

    bool isOfKind(std::uint8_t kind) const
    {
        return bytes_.size() >= 3 && bytes_[0] == 0x1B && bytes_[1] == 0x53 && bytes_[2] == kind;
    }

    std::optional<std::uint8_t> getStatus() const
    {
        if (!isOfKind(kStatus) || bytes_.size() <= kStatusOffset)
            return std::nullopt;
        return bytes_[kStatusOffset];
    }

    Bytes bytes_;
};

} // namespace tavdex
