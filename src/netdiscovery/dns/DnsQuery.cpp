#include "netdiscovery/dns/DnsQuery.h"

#include "foundation/ByteReader.h"

namespace tavdex::netdiscovery {

void DnsQuery::addQuestion(const Data& question)
{
    if (question.getSize() == 0)
        return;
    questions_.push_back(question);
    ++header_.questionCount;
}

Data DnsQuery::buildMessage()
{
    for (const std::uint16_t word : {header_.id, header_.flags, header_.questionCount, header_.answerCount,
                                     header_.authorityCount, header_.additionalCount}) {
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
        message_.append(bytes, sizeof bytes);
    }
    for (const Data& question : questions_)
        message_.append(question);
    return message_;
}

void DnsQuery::readHeader()
{
    if (message_.getSize() < kHeaderSize) {
        header_ = {};
        questions_.clear();
        return;
    }

    ByteReader reader(message_.bytes());
    header_ = {.id = reader.readU16(),
               .flags = reader.readU16(),
               .questionCount = reader.readU16(),
               .answerCount = reader.readU16(),
               .authorityCount = reader.readU16(),
               .additionalCount = reader.readU16()};
    message_.consume(kHeaderSize, false);
}

} // namespace tavdex::netdiscovery
