#include "families/orvprinter/AccountNumber.h"

#include <algorithm>

namespace tavdex {

std::optional<std::string_view> findAccountNumber(Bytes block, std::uint32_t scanLimit)
{
    constexpr std::string_view kMarker = "\n@PJL LJOBINFO ACCOUNTNUMBER = ";
    constexpr std::size_t kMaxLength = 21;

    const std::string_view text = asText(block);
    for (std::size_t at = 0; at < text.size() && at <= scanLimit; at += text[at] == '\n' ? 2 : 1) {
        if (text.substr(at).starts_with(kMarker)) {
            const std::size_t afterQuote = std::min(at + kMarker.size() + 1, text.size());
            const std::string_view value = text.substr(afterQuote, kMaxLength);
            return value.substr(0, value.find('"'));
        }
    }
    return std::nullopt;
}

} // namespace tavdex
