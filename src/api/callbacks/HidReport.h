#pragma once

#include "foundation/Data.h"
#include "foundation/text/Text.h"

#include <algorithm>

namespace tavdex {

/// False for an empty report and for the idle report, which reach no client.
inline bool isForClients(const Data& report)
{
    static constexpr std::uint8_t kIdleReport[] = {0x01, 0x01, 0, 0, 0, 0, 0, 0};
    return report.getSize() != 0 && !std::ranges::equal(report.bytes(), kIdleReport);
}

/// A report as a piece of a log line.
inline auto upperHex(const Data& report)
{
    return [&report] { return toUpper(bytesToHex(report.bytes())); };
}

} // namespace tavdex
