#include "simulator/devices/Request.h"

#include "foundation/text/StringBuilder.h"
#include "foundation/text/XmlElements.h"
#include "simulator/Wire.h"

namespace tavdex::simulator {
namespace {

std::string showPlainly(Bytes bytes)
{
    const bool printable = std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte >= ' ' && byte <= '~'; });
    return printable ? std::string(asText(bytes)) : bytesToHex(bytes);
}

} // namespace

Request Request::ofCommand(Bytes bytes)
{
    if (const auto packet = npa::parse(bytes)) {
        const auto* named = std::ranges::find(npa::kCommands, packet->code, &npa::NamedCode::code);
        if (named != std::end(npa::kCommands))
            return {named->name, packet->body.starts_with('<') ? show(asBytes(packet->body)) : "", bytes};
    }
    if (asText(bytes).starts_with(esc::kCommand))
        return {std::string(asText(bytes).substr(esc::kCommand.size())), "", bytes};
    return {"raw", showPlainly(bytes), bytes};
}

std::string Request::makeReply(std::string_view body) const
{
    const auto packet = npa::parse(bytes);
    return packet ? npa::packet(packet->code, body) : std::string(body);
}

std::string Request::makeRejection() const
{
    const auto packet = npa::parse(bytes);
    return packet ? npa::packet(packet->code, {}, npa::kRejected) : kNak;
}

std::string show(Bytes bytes)
{
    const std::string_view text = asText(bytes);
    if (!text.starts_with('<'))
        return showPlainly(bytes);

    std::vector<std::string> names;
    listXmlElements(text, names);
    std::string pairs;
    for (const std::string& name : names)
        pairs += compose(pairs.empty() ? "" : " ", name, '=', findXmlElement(text, name).value_or(""));
    return pairs;
}

} // namespace tavdex::simulator
