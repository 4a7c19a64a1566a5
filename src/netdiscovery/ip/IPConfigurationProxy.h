#pragma once

#include "foundation/Types.h"

#include <string>
#include <vector>

namespace tavdex::netdiscovery {

/// All that can be asked about this computer's IP configuration. Every answer is read from the system at the moment of
/// the question, and a question that the system fails answers false or 0. One thread uses an object at a time.
///
/// There are two lists to count in, both from 0: the *host addresses*, which are the IPv4 addresses of the computer's
/// own name, and the *address table*, which also holds IPv6 addresses where the system has them. Numbers are in host
/// order.
class IPConfigurationProxy : NonCopyable
{
public:
    using Texts = std::vector<std::string>;

    virtual ~IPConfigurationProxy() = default;
    virtual std::uint16_t getNumberOfHostAddresses() = 0;
    /// Answers the size of the address table.
    virtual std::uint16_t refreshAddresses() = 0;
    /// From the address table.
    virtual bool getIpAddressText(std::uint16_t index, std::string& address) = 0;
    virtual bool getIpAddress(std::uint16_t index, std::uint32_t& address) = 0;
    virtual std::uint16_t getNumberOfAdapters() = 0;
    /// The link-local zone of the adapter that holds the address; 0 when there is none.
    virtual bool getScopeId(const std::string& address, std::uint16_t& scopeId) = 0;
    virtual bool getAdapterDescription(const std::string& address, std::string& description) = 0;
    /// Appends those of the adapters that are up.
    virtual bool getAdapterDescriptions(Texts& descriptions) = 0;
    /// Appends the addresses of an adapter that is up. Adapters count from 1.
    virtual bool getIpAddresses(std::uint16_t adapter, Texts& addresses) = 0;
    virtual bool getNetmask(std::uint16_t index, std::uint32_t& netmask) = 0;
    virtual bool getSubnetAddressText(std::uint16_t index, std::string& subnet) = 0;
    virtual bool getSubnetAddress(std::uint16_t index, std::uint32_t& subnet) = 0;
    virtual bool getBroadcastAddressText(std::uint16_t index, std::string& broadcast) = 0;
    virtual bool getBroadcastAddress(std::uint16_t index, std::uint32_t& broadcast) = 0;
    // Of each of these three pairs, the form with a text looks in the address table and the other does not.
    virtual bool isLocalAddress(const std::string& address) = 0;
    virtual bool isLocalAddress(std::uint32_t address) = 0;
    /// The index of the local address through which the destination is reached.
    virtual bool getRouteAdapterIndex(const std::string& destination, std::uint16_t& index) = 0;
    virtual bool getRouteAdapterIndex(std::uint32_t destination, std::uint16_t& index) = 0;
    /// Appends the addresses of all interfaces but the loopback one, whatever the address.
    virtual bool getInterfaceAddresses(const std::string& address, Texts& addresses) = 0;
    virtual bool getInterfaceAddresses(std::uint32_t address, Texts& addresses) = 0;
    /// The inverted netmask of the last host address in the same classful network; 0 when there is none.
    virtual std::uint32_t getHostMask(std::uint32_t address) = 0;
    /// "subnet:netmask" for each host address, with ";" in between.
    virtual bool getLocalSubnets(std::string& subnets) = 0;
};

/// Knows IPv4 alone, and takes each host address for an adapter. The address table is the list of host addresses.
class IPConfigurationV4 : public IPConfigurationProxy
{
public:
    std::uint16_t getNumberOfHostAddresses() override;
    std::uint16_t refreshAddresses() override { return getNumberOfHostAddresses(); }
    bool getIpAddressText(std::uint16_t index, std::string& address) override;
    bool getIpAddress(std::uint16_t index, std::uint32_t& address) override;
    std::uint16_t getNumberOfAdapters() override { return getNumberOfHostAddresses(); }
    bool getScopeId(const std::string& address, std::uint16_t& scopeId) override;
    bool getAdapterDescription(const std::string&, std::string&) override { return true; }
    bool getAdapterDescriptions(Texts&) override { return true; }
    bool getIpAddresses(std::uint16_t adapter, Texts& addresses) override;
    bool getNetmask(std::uint16_t index, std::uint32_t& netmask) override;
    bool getSubnetAddressText(std::uint16_t index, std::string& subnet) override;
    bool getSubnetAddress(std::uint16_t index, std::uint32_t& subnet) override;
    bool getBroadcastAddressText(std::uint16_t index, std::string& broadcast) override;
    bool getBroadcastAddress(std::uint16_t index, std::uint32_t& broadcast) override;
    bool isLocalAddress(const std::string& address) override;
    bool isLocalAddress(std::uint32_t address) override;
    bool getRouteAdapterIndex(const std::string& destination, std::uint16_t& index) override;
    bool getRouteAdapterIndex(std::uint32_t destination, std::uint16_t& index) override;
    bool getInterfaceAddresses(const std::string& address, Texts& addresses) override;
    bool getInterfaceAddresses(std::uint32_t address, Texts& addresses) override;
    std::uint32_t getHostMask(std::uint32_t address) override;
    bool getLocalSubnets(std::string& subnets) override;

private:
    using AddressQuestion = bool (IPConfigurationV4::*)(std::uint16_t index, std::uint32_t& address);

    void refreshHostEntry();
    bool getAsText(AddressQuestion question, std::uint16_t index, std::string& text);

    std::vector<std::uint32_t> hostAddresses_;
};

/// For Windows XP and later, which list the adapters with their addresses of both families. Loopback and tunnel
/// adapters do not count, and one that is down has no addresses.
class IPConfigurationV4V6 : public IPConfigurationV4
{
public:
    using IPConfigurationV4::getInterfaceAddresses;
    using IPConfigurationV4::getRouteAdapterIndex;
    using IPConfigurationV4::isLocalAddress;

    std::uint16_t refreshAddresses() override;
    bool getIpAddressText(std::uint16_t index, std::string& address) override;
    std::uint16_t getNumberOfAdapters() override;
    bool getScopeId(const std::string& address, std::uint16_t& scopeId) override;
    bool getAdapterDescription(const std::string& address, std::string& description) override;
    bool getAdapterDescriptions(Texts& descriptions) override;
    bool getIpAddresses(std::uint16_t adapter, Texts& addresses) override;
    bool isLocalAddress(const std::string& address) override;
    bool getRouteAdapterIndex(const std::string& destination, std::uint16_t& index) override;
    bool getInterfaceAddresses(const std::string& address, Texts& addresses) override;

private:
    Texts addressTable_;
};

} // namespace tavdex::netdiscovery
