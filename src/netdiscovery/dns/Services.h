#pragma once

#include "netdiscovery/dns/DnsServiceDiscovery.h"

#include <array>
#include <map>

namespace tavdex::netdiscovery {

/// Stands for all services at once: each request goes to every one of them, in the order of their first labels. It owns
/// none of them and has no lock, so they come and go only while no discovery runs.
class DnsServiceDiscoveries : public DnsServiceDiscovery
{
public:
    void readAnswer(DnsQuery& reply) override;
    void writeQuestion(DnsQuery& query) override;

    /// The message that asks for every service.
    Data makeQuery();
    /// The "key=value" texts that the services find in a datagram.
    std::vector<std::string> readAnswers(const Data& datagram);

private:
    friend class RegisteredService;

    std::map<std::string_view, DnsServiceDiscovery*> services_;
};

/// A service with a name of three labels. It is in the registry for as long as it lives.
class RegisteredService : public DnsServiceDiscovery
{
public:
    ~RegisteredService() override;
    void writeQuestion(DnsQuery& query) override;

protected:
    /// Literals.
    using Labels = std::array<std::string_view, 3>;

    RegisteredService(DnsServiceDiscoveries& registry, const Labels& labels);

    /// Appends the strings of the service's record when that is a TXT record. False when the reply has no record of it.
    bool readOwnRecord(DnsQuery& reply, std::size_t offset);

private:
    DnsServiceDiscoveries& registry_;
    Labels labels_;
};

/// What a device says about scanning.
class NetworkScanService : public RegisteredService
{
public:
    explicit NetworkScanService(DnsServiceDiscoveries& registry);

    void readAnswer(DnsQuery& reply) override;
};

/// What a device says about its network interfaces, followed by the reply's IPv6 addresses as "IPV6ADDRESS1=..." and so
/// on.
class HostConfigurationService : public RegisteredService
{
public:
    explicit HostConfigurationService(DnsServiceDiscoveries& registry);

    void readAnswer(DnsQuery& reply) override;
};

} // namespace tavdex::netdiscovery
