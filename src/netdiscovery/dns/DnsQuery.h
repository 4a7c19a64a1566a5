#pragma once

#include "foundation/Data.h"

#include <string>
#include <vector>

namespace tavdex::netdiscovery {

/// One DNS message (RFC 1035): a query that is being put together, or a reply and the answers read from it.
class DnsQuery
{
public:
    static constexpr std::uint32_t kHeaderSize = 12;

    struct Header
    {
        std::uint16_t id = 0;
        std::uint16_t flags = 0;
        std::uint16_t questionCount = 0;
        std::uint16_t answerCount = 0;
        std::uint16_t authorityCount = 0;
        std::uint16_t additionalCount = 0;
    };

    DnsQuery() = default;
    explicit DnsQuery(const Data& reply) : message_(reply) {}

    virtual ~DnsQuery() = default;
    /// An empty question is ignored.
    virtual void addQuestion(const Data& question);
    virtual Data& getMessageData() { return message_; }
    /// Appends the header and the questions to the message and answers a copy. Called once per query.
    virtual Data buildMessage();

    /// Takes the header off the front of a reply. One too short for that stays as it is, with a header of zeros.
    void readHeader();

    const Header& getHeader() const { return header_; }
    std::vector<std::string>& getAnswers() { return answers_; }

private:
    Header header_;
    Data message_;
    std::vector<Data> questions_;
    std::vector<std::string> answers_;
};

/// The only kind of message that the component sends or reads.
class DnsStandardQuery : public DnsQuery
{
public:
    using DnsQuery::DnsQuery;
};

} // namespace tavdex::netdiscovery
