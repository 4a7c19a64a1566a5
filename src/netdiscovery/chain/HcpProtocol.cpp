#include "netdiscovery/chain/HcpProtocol.h"

#include "foundation/ByteReader.h"
#include "foundation/Singleton.h"
#include "netdiscovery/Elements.h"
#include "netdiscovery/chain/Visitors.h"
#include "netdiscovery/dns/Services.h"
#include "netdiscovery/dns/TxtPairs.h"

#include <algorithm>

namespace tavdex::netdiscovery {
namespace {

// A configuration reply.
constexpr std::size_t kMacOffset = 6;
constexpr std::size_t kVerdictOffset = 26;
constexpr std::uint16_t kAccepted = 0;
constexpr std::uint16_t kRefused = 1;

DnsServiceDiscoveries& services()
{
    return Singleton<DnsServiceDiscoveries>::getInstance();
}

} // namespace

HcpProtocol::HcpProtocol(const std::string& parameters)
    : mac_(valueOf(parameters, element::MacUaa)), address_(valueOf(parameters, element::IpAddress))
{}

void HcpProtocol::doAccept(Data& reply)
{
    const MacAddress expected = parseMirroredMac(mac_);
    const Bytes mac = ByteReader(reply.bytes(), kMacOffset).readBytes(expected.size());
    ByteReader reader(reply.bytes(), kVerdictOffset);
    const std::uint16_t verdict = reader.readU16();
    if (!reader.ok() || !std::ranges::equal(mac, expected))
        return;

    if (verdict == kAccepted)
        replyEvent_.set();
    else
        replyEvent_.set(verdict == kRefused ? ERROR_PASSWORD_RESTRICTION : ERROR_IO_DEVICE);
}

void HcpProtocol::accept(Visitor& visitor)
{
    if (auto* own = dynamic_cast<HcpVisitor*>(&visitor))
        own->visitHcpProtocol(*this, getLink(0));
    else
        visitor.visitProtocol(this, getLink(0));
}

Status HcpProtocol::doOpen()
{
    return getAdapter().open();
}

Status HcpProtocol::doClose()
{
    return getAdapter().close();
}

Status HcpProtocol::sendQuery()
{
    Data query = services().makeQuery();
    getAdapter().write(query);
    return query.getStatus();
}

void HcpProtocol::readReply(const Data& reply, std::vector<std::string>& pairs)
{
    pairs = services().readAnswers(reply);
}

void HcpProtocol::parseRecords(std::vector<std::string>& pairs, std::vector<std::string>& records)
{
    std::ranges::copy(makeRecords(std::exchange(pairs, {})), std::back_inserter(records));
}

Connectable& HcpProtocol::getAdapter()
{
    Connectable* adapter = getLink(1);
    return adapter ? *adapter : NullConnectable::getInstance();
}

} // namespace tavdex::netdiscovery
