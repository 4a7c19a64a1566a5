#include "foundation/text/Passwords.h"

#include "foundation/text/Text.h"

namespace tavdex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

constexpr std::string_view kName = "password";
/// Entities can put the element's name and its value anywhere.
constexpr std::string_view kEntity = "<!entity";

} // namespace

bool mayHoldPassword(Bytes bytes)
{
    std::string text = toLower(asText(bytes));
    std::erase(text, '\0');
    return contains(text, kName) || contains(text, kEntity);
}

std::string withoutPassword(std::string_view text)
{
    if (!mayHoldPassword(asBytes(text)))
        return std::string(text);

    const std::string lower = toLower(text);
    const std::size_t first = lower.find(kName);
    if (first == npos || contains(lower, kEntity) || lower.find('\0') != npos)
        return kNotShown;

    const std::string_view head = text.substr(0, first + kName.size());
    // Only the last closing tag is sure to be one: an earlier one may stand inside CDATA.
    const std::string_view beforeLast = text.substr(0, lower.rfind(kName));
    if (!text.substr(0, first).ends_with('<') || !beforeLast.ends_with("</"))
        return std::string(head).append(kNotShown);

    const std::string_view tail = text.substr(beforeLast.size() - 2);
    return std::string(head).append(">").append(kNotShown).append(tail);
}

} // namespace tavdex
