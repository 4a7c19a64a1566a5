#pragma once

#include "foundation/text/Text.h"
#include "netdiscovery/Elements.h"

#include <algorithm>

namespace tavdex::netdiscovery {

/// The local ports that a connection text allows, taken in turn. Without a range, that is port 0: the system's choice.
class PortRange
{
public:
    explicit PortRange(std::string_view connectionText)
    {
        constexpr std::uint32_t kHighestPort = 0xFFFF;
        const std::uint32_t minimum = parseDecimal(valueOf(connectionText, element::PortRangeMin));
        const std::uint32_t maximum = parseDecimal(valueOf(connectionText, element::PortRangeMax));
        if (minimum == 0 || maximum == 0 || minimum > kHighestPort)
            return;
        current_ = minimum_ = static_cast<std::uint16_t>(minimum);
        maximum_ = static_cast<std::uint16_t>(std::clamp(maximum, minimum, kHighestPort));
    }

    std::uint32_t size() const { return maximum_ - minimum_ + 1; }

    /// Begins one above the minimum, and wraps around.
    std::uint16_t next() { return current_ = current_ < maximum_ ? current_ + 1 : minimum_; }

private:
    std::uint16_t current_ = 0;
    std::uint16_t minimum_ = 0;
    std::uint16_t maximum_ = 0;
};

} // namespace tavdex::netdiscovery
