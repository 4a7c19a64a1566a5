#pragma once

#include "netdiscovery/dns/DnsQuery.h"

#include <optional>

namespace tavdex::netdiscovery {

/// One kind of announcement that devices are asked for, and the means to walk their replies.
///
/// Replies come from anybody on the network. A walk reads nothing outside the message, and ends at the first thing that
/// it cannot read, with what it has found so far. `message` is what follows the header, and positions count from there.
class DnsServiceDiscovery : NonCopyable
{
public:
    virtual ~DnsServiceDiscovery() = default;
    /// Appends to the answers of a reply whose header has been read.
    virtual void readAnswer(DnsQuery& reply) { reply.getAnswers().emplace_back(); }
    virtual void writeQuestion(DnsQuery& /*query*/) {}

protected:
    enum class RecordType : std::uint16_t { Txt = 16, Aaaa = 28 };

    struct Record
    {
        std::string name;
        RecordType type;
        std::size_t dataPosition;
        /// As the record claims it: the message may end before.
        std::size_t dataLength;
    };

    /// Where the records begin. Questions that cannot be read take up the whole message.
    static std::size_t questionSectionLength(DnsQuery& reply);
    /// The first TXT or AAAA record from `offset` on whose name contains the label.
    static std::optional<Record> findServiceRecord(std::string_view label, Bytes message, std::size_t offset);
    /// Decodes a name into dotted text, and answers how many bytes it takes at `position`: 0 when it cannot be read.
    static std::size_t readName(Bytes message, std::size_t position, std::string& name);
    /// Those that are not empty.
    static std::vector<std::string> readCharacterStrings(Bytes message, const Record& record);
    /// Appends the address of every AAAA record from `offset` on, whatever its name.
    static void collectAddressRecords(Bytes message, std::size_t offset, std::vector<std::string>& addresses);
    /// Replaces the first of the longest runs of zero groups between two other groups with "::".
    static void compressAddressText(std::string& address);

private:
    /// Moves `position` on to the next record.
    static std::optional<Record> readRecord(Bytes message, std::size_t& position);
};

} // namespace tavdex::netdiscovery
