#include "netdiscovery/dns/Services.h"

#include <algorithm>
#include <iterator>

namespace tavdex::netdiscovery {

void DnsServiceDiscoveries::readAnswer(DnsQuery& reply)
{
    for (const auto& [label, service] : services_)
        service->readAnswer(reply);
}

void DnsServiceDiscoveries::writeQuestion(DnsQuery& query)
{
    for (const auto& [label, service] : services_)
        service->writeQuestion(query);
}

Data DnsServiceDiscoveries::makeQuery()
{
    DnsStandardQuery query;
    writeQuestion(query);
    return query.buildMessage();
}

std::vector<std::string> DnsServiceDiscoveries::readAnswers(const Data& datagram)
{
    DnsStandardQuery reply(datagram);
    reply.readHeader();
    readAnswer(reply);
    return std::move(reply.getAnswers());
}

RegisteredService::RegisteredService(DnsServiceDiscoveries& registry, const Labels& labels)
    : registry_(registry), labels_(labels)
{
    registry_.services_[labels_.front()] = this;
}

RegisteredService::~RegisteredService()
{
    registry_.services_.erase(labels_.front());
}

void RegisteredService::writeQuestion(DnsQuery& query)
{
    // The root label, the type PTR, and the class IN with the top bit set, which asks for a unicast reply.
    constexpr std::uint8_t kEnding[] = {0x00, 0x00, 0x0C, 0x80, 0x01};

    std::string name;
    for (const std::string_view label : labels_)
        name.append(1, static_cast<char>(label.size())).append(label);

    Data question(name);
    question.append(kEnding, sizeof kEnding);
    query.addQuestion(question);
}

bool RegisteredService::readOwnRecord(DnsQuery& reply, std::size_t offset)
{
    const Bytes message = reply.getMessageData().bytes();
    const auto record = findServiceRecord(labels_.front(), message, offset);
    if (record && record->type == RecordType::Txt)
        std::ranges::copy(readCharacterStrings(message, *record), std::back_inserter(reply.getAnswers()));
    return record.has_value();
}

NetworkScanService::NetworkScanService(DnsServiceDiscoveries& registry)
    : RegisteredService(registry, {"_network-scan", "_tcp", "local"})
{}

void NetworkScanService::readAnswer(DnsQuery& reply)
{
    readOwnRecord(reply, questionSectionLength(reply));
}

HostConfigurationService::HostConfigurationService(DnsServiceDiscoveries& registry)
    : RegisteredService(registry, {"_host-config", "_udp", "local"})
{}

void HostConfigurationService::readAnswer(DnsQuery& reply)
{
    const std::size_t offset = questionSectionLength(reply);
    if (!readOwnRecord(reply, offset))
        return;

    std::vector<std::string> addresses;
    collectAddressRecords(reply.getMessageData().bytes(), offset, addresses);
    for (std::size_t index = 0; index < addresses.size(); ++index)
        reply.getAnswers().push_back("IPV6ADDRESS" + std::to_string(index + 1) + '=' + addresses[index]);
}

} // namespace tavdex::netdiscovery
