#include "netdiscovery/dns/DnsServiceDiscovery.h"

#include "foundation/ByteReader.h"
#include "foundation/text/Text.h"

#include <charconv>

namespace tavdex::netdiscovery {
namespace {

constexpr std::uint8_t kPointerBits = 0xC0;
constexpr std::size_t kIpv6AddressSize = 16;

// No valid name is longer, or needs more pointers. Together they end every loop, and keep a hostile reply cheap.
constexpr std::size_t kMaxNameLength = 255;
constexpr int kMaxPointers = 127;

std::string formatGroups(Bytes address)
{
    std::string text;
    for (ByteReader reader(address); !reader.atEnd();) {
        char digits[4];
        text.append(text.empty() ? "" : ":");
        text.append(digits, std::to_chars(digits, std::end(digits), reader.readU16(), 16).ptr);
    }
    return text;
}

} // namespace

std::size_t DnsServiceDiscovery::readName(Bytes message, std::size_t position, std::string& name)
{
    name.clear();
    std::size_t nameLength = 0;
    std::optional<std::size_t> afterFirstPointer;
    int pointers = 0;

    ByteReader reader(message, position);
    while (const std::uint8_t first = reader.readU8()) {
        if ((first & kPointerBits) == kPointerBits) {
            // Pointers count from the start of the header.
            const std::size_t target = (first & ~kPointerBits) << 8 | reader.readU8();
            if (!reader.ok() || target < DnsQuery::kHeaderSize || ++pointers > kMaxPointers)
                return 0;
            afterFirstPointer = afterFirstPointer.value_or(reader.position());
            reader = ByteReader(message, target - DnsQuery::kHeaderSize);
        } else {
            name.append(nameLength != 0 ? "." : "").append(untilZero(asText(reader.readBytes(first))));
            nameLength += 1 + first;
            if (nameLength > kMaxNameLength)
                return 0;
        }
    }
    return reader.ok() ? afterFirstPointer.value_or(reader.position()) - position : 0;
}

std::size_t DnsServiceDiscovery::questionSectionLength(DnsQuery& reply)
{
    constexpr std::size_t kTypeAndClassSize = 4;
    const Bytes message = reply.getMessageData().bytes();

    ByteReader reader(message);
    std::string name;
    for (int question = 0; question < reply.getHeader().questionCount; ++question) {
        const std::size_t nameSize = readName(message, reader.position(), name);
        if (nameSize == 0)
            return message.size();
        reader.skip(nameSize + kTypeAndClassSize);
    }
    return reader.position();
}

std::optional<DnsServiceDiscovery::Record> DnsServiceDiscovery::readRecord(Bytes message, std::size_t& position)
{
    constexpr std::size_t kClassAndLifetimeSize = 6;

    Record record{};
    const std::size_t nameSize = readName(message, position, record.name);
    if (nameSize == 0 || record.name.empty())
        return std::nullopt;

    ByteReader reader(message, position + nameSize);
    record.type = RecordType{reader.readU16()};
    reader.skip(kClassAndLifetimeSize);
    record.dataLength = reader.readU16();
    record.dataPosition = reader.position();
    if (!reader.ok())
        return std::nullopt;

    position = record.dataPosition + record.dataLength;
    return record;
}

std::optional<DnsServiceDiscovery::Record> DnsServiceDiscovery::findServiceRecord(std::string_view label, Bytes message,
                                                                                  std::size_t offset)
{
    while (auto record = readRecord(message, offset)) {
        if ((record->type == RecordType::Txt || record->type == RecordType::Aaaa) && contains(record->name, label))
            return record;
    }
    return std::nullopt;
}

std::vector<std::string> DnsServiceDiscovery::readCharacterStrings(Bytes message, const Record& record)
{
    std::vector<std::string> strings;
    ByteReader reader(message, record.dataPosition);
    while (reader.ok() && reader.position() < record.dataPosition + record.dataLength) {
        if (const Bytes string = reader.readBytes(reader.readU8()); !string.empty())
            strings.emplace_back(asText(string));
    }
    return strings;
}

void DnsServiceDiscovery::collectAddressRecords(Bytes message, std::size_t offset, std::vector<std::string>& addresses)
{
    while (const auto record = readRecord(message, offset)) {
        const Bytes data = ByteReader(message, record->dataPosition).readBytes(record->dataLength);
        if (record->type == RecordType::Aaaa && data.size() == kIpv6AddressSize)
            compressAddressText(addresses.emplace_back(formatGroups(data)));
    }
}

void DnsServiceDiscovery::compressAddressText(std::string& address)
{
    std::string run = ":";
    while (contains(address, run + "0:"))
        run += "0:";
    if (run != ":")
        address.replace(address.find(run), run.size(), "::");
}

} // namespace tavdex::netdiscovery
