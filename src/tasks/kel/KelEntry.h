#pragma once

#include "foundation/ByteReader.h"

#include <optional>

namespace tavdex {

/// One status value of an all-in-one printer, as cache replies and status alerts list them: a 16-bit id, one byte of
/// length, and the value.
struct KelEntry
{
    /// One byte: 1 while a job runs, else 0.
    static constexpr std::uint32_t kJobActive = 17;
    /// Two bytes that every status alert of the fixed format carries. The library only passes them on.
    static constexpr std::uint32_t kFixedStatus = 18;
    /// The first byte tells how the printer is connected to the network.
    static constexpr std::uint32_t kNetworkConnection = 1400;

    /// Nothing at the end of the packet, and for an entry that would reach past it.
    static std::optional<KelEntry> read(ByteReader& reader)
    {
        const std::uint32_t id = reader.readU16();
        const Bytes value = reader.readBytes(reader.readU8());
        return reader.ok() ? std::optional(KelEntry{id, value}) : std::nullopt;
    }

    std::uint32_t id;
    /// Points into the packet.
    Bytes value;
};

} // namespace tavdex
