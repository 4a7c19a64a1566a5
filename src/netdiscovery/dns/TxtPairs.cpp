#include "netdiscovery/dns/TxtPairs.h"

#include "foundation/text/Text.h"
#include "netdiscovery/Elements.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tavdex::netdiscovery {
namespace {

/// Part of the name of every adapter whose records have "ENA" set.
constexpr char kEnaMark[] = "Brixelo";

struct Pair
{
    std::string key;
    std::string value;
};

std::string_view withoutLeading(std::string_view text, std::string_view characters)
{
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::uint8_t parseHexByte(std::string_view text)
{
    int byte = 0;
    for (const char digit : withoutLeading(text, " \t\n\v\f\r").substr(0, 2)) {
        if (hexDigitValue(digit) < 0)
            break;
        byte = byte << 4 | hexDigitValue(digit);
    }
    return static_cast<std::uint8_t>(byte);
}

std::uint8_t mirror(std::uint8_t byte)
{
    int mirrored = 0;
    for (int bit = 0; bit < std::numeric_limits<std::uint8_t>::digits; ++bit)
        mirrored = mirrored << 1 | (byte >> bit & 1);
    return static_cast<std::uint8_t>(mirrored);
}

/// Records are not escaped, so whatever would read as a tag of its own stays out. An opening tag is enough to take over
/// the real element of that name which comes after it.
bool carriesMarkup(const Pair& pair)
{
    const bool valueHasTag =
        pair.value.find('>', pair.value.find('<')) != std::string::npos || contains(pair.value, "</");
    return valueHasTag || pair.key.find_first_of("<>") != std::string::npos || pair.key.starts_with('/');
}

std::optional<Pair> parsePair(std::string_view text)
{
    // A zero byte would cut the record in two where it is handed out.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || untilZero(text) != text)
        return std::nullopt;

    std::string unquoted(text.substr(equals + 1));
    std::erase(unquoted, '"');
    Pair pair{std::string(text.substr(0, equals)), std::string(withoutLeading(unquoted, " "))};
    if (carriesMarkup(pair))
        return std::nullopt;

    if (isMacElement(pair.key))
        pair.value = bytesToHex(parseMirroredMac(pair.value));
    return pair;
}

/// Takes the adapter port off the front of the value, if it has one.
std::optional<std::string> takePort(Pair& pair)
{
    constexpr std::size_t kPrefixSize = 2; // a digit and a blank

    std::string& value = pair.value;
    if (value.size() <= kPrefixSize || value[0] < '0' || value[0] > '9' || value[1] != ' ' ||
        contains(pair.key, "supported"))
        return std::nullopt;

    std::string port = value.substr(0, 1);
    value.erase(0, value[kPrefixSize] == ' ' ? kPrefixSize + 1 : kPrefixSize);
    return port;
}

/// What setting each element in turn would give, without searching the text anew for each of a reply's thousands.
std::string makeElements(const std::vector<Pair>& pairs)
{
    std::map<std::string_view, const Pair*> latest;
    for (const Pair& pair : pairs)
        latest[pair.key] = &pair;

    std::string elements;
    for (const Pair& pair : pairs) {
        if (!pair.key.empty() && latest[pair.key] == &pair)
            elements += makeXmlElement(pair.key, pair.value);
    }
    return elements;
}

} // namespace

MacAddress parseMirroredMac(std::string_view text)
{
    MacAddress mac{};
    for (std::size_t index = 0; index < mac.size() && 2 * index < text.size(); ++index)
        mac[index] = mirror(parseHexByte(text.substr(2 * index)));
    return mac;
}

std::vector<std::string> makeRecords(const std::vector<std::string>& pairs)
{
    std::vector<Pair> common;
    std::map<std::string, std::vector<Pair>> ports;
    for (const std::string& text : pairs) {
        auto pair = parsePair(text);
        if (!pair)
            continue;

        if (const auto port = takePort(*pair)) {
            ports[*port].push_back({element::AdapterPort, *port});
            ports[*port].push_back(*pair);
        } else {
            common.push_back(*pair);
        }
        if (pair->key == element::AdapterName)
            common.push_back({element::Ena, contains(pair->value, kEnaMark) ? "1" : "0"});
    }

    const std::string commonElements = makeElements(common);
    std::vector<std::string> records;
    records.reserve(ports.size());
    for (const auto& [port, own] : ports)
        records.push_back(makeElements(own) + commonElements);
    return records;
}

} // namespace tavdex::netdiscovery
