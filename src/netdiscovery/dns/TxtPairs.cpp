#include "netdiscovery/dns/TxtPairs.h"

#include "foundation/text/Text.h"
#include "netdiscovery/Elements.h"

#include <algorithm>
#include <map>

namespace tavdex::netdiscovery {
namespace {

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
    for (int bit = 0; bit < 8; ++bit)
        mirrored = mirrored << 1 | (byte >> bit & 1);
    return static_cast<std::uint8_t>(mirrored);
}

/// Records are not escaped, so whatever would read as a tag of its own stays out.
bool carriesMarkup(const Pair& pair)
{
    return pair.key.find_first_of("<>") != std::string::npos || pair.key.starts_with('/') || contains(pair.value, "</");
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
    std::string& value = pair.value;
    if (value.size() < 3 || value[0] < '0' || value[0] > '9' || value[1] != ' ' || contains(pair.key, "supported"))
        return std::nullopt;

    std::string port = value.substr(0, 1);
    value.erase(0, value[2] == ' ' ? 3 : 2);
    return port;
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
    std::string common;
    std::map<std::string, std::string> ports;
    for (const std::string& text : pairs) {
        auto pair = parsePair(text);
        if (!pair)
            continue;

        if (const auto port = takePort(*pair)) {
            setXmlElement(ports[*port], element::AdapterPort, *port);
            setXmlElement(ports[*port], pair->key, pair->value);
        } else {
            setXmlElement(common, pair->key, pair->value);
        }
        if (pair->key == element::AdapterName)
            setXmlElement(common, element::Ena, contains(pair->value, "Brixelo") ? "1" : "0");
    }

    std::vector<std::string> records;
    records.reserve(ports.size());
    for (const auto& [port, record] : ports)
        records.push_back(record + common);
    return records;
}

} // namespace tavdex::netdiscovery
