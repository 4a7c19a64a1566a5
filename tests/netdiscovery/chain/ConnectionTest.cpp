#include "netdiscovery/Component.h"
#include "netdiscovery/Elements.h"
#include "netdiscovery/Network.h"
#include "netdiscovery/Peer.h"
#include "netdiscovery/Replies.h"
#include "netdiscovery/chain/ConnectionFactories.h"
#include "netdiscovery/chain/HcpProtocol.h"
#include "netdiscovery/chain/Visitors.h"
#include "netdiscovery/ip/IPConfigurationProxy.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavdex::test {
namespace {

using namespace netdiscovery;
using testing::ElementsAre;
using testing::IsEmpty;

class Collector : public Adapter
{
public:
    void accept(Visitor& visitor) override
    {
        for (const std::string& record : dynamic_cast<HcpVisitor&>(visitor).getRecords()) {
            last = record;
            names.push_back(valueOf(record, "NAME"));
            if (onRecord)
                onRecord();
        }
    }

    Texts names;
    std::string last;
    std::function<void()> onRecord;
};

std::string replyOf(const std::string& name)
{
    return dns::replyWith({"NAME=1 " + name});
}

/// A real chain. Its device listens to the group on the loopback interface, on a port that no other test has.
class HcpConnectionTest : public testing::Test
{
protected:
    HcpConnectionTest()
    {
        Initialize(nullptr);
        device.join(IPPROTO_IP, IP_ADD_MEMBERSHIP,
                    ip_mreq{makeSockaddrIn(kMulticastDnsGroup, 0).v4.sin_addr,
                            makeSockaddrIn(kLoopbackAddress, 0).v4.sin_addr});
    }

    ~HcpConnectionTest() override
    {
        if (connection)
            HcpConnectionFactories::getInstance().releaseConnection(*connection);
        EXPECT_EQ(collector.getLink(0), nullptr);
        Uninitialize();
    }

    /// Of two elements with the same name, the one in `text` counts.
    void connect(const std::string& text = "", const char* type = kDiscoveryConnection)
    {
        const std::string defaults = "<BROADCASTADDRESS>127.0.0.1</BROADCASTADDRESS><IPNETMASK>255.0.0.0</IPNETMASK>" +
                                     makeXmlElement("IPPORT", compose(device.getLocalPort()));
        connection = HcpConnectionFactories::getInstance().createConnection(collector, type, text + defaults);
        ASSERT_NE(connection, nullptr);
    }

    Status send(HcpVisitor&& visitor)
    {
        visitor.setNode(&collector);
        connection->accept(visitor);
        return visitor.getStatus();
    }

    void ask()
    {
        ASSERT_EQ(connection->open(), ERROR_SUCCESS);
        ASSERT_EQ(send(HcpDiscoveryVisitor()), ERROR_SUCCESS);
        ASSERT_EQ(device.hear(), kQuery);
    }

    void answer(const std::string& datagram) { device.say(datagram, device.sender); }

    /// The names delivered since the last call, once there are at least `count`.
    Texts deliver(std::size_t count = 1)
    {
        const Milliseconds start = GetTickCount();
        do
            send(HcpDiscoveryEndVisitor());
        while (collector.names.size() < count && GetTickCount() - start < kLongEnough);
        return std::exchange(collector.names, {});
    }

    Peer device;
    Collector collector;
    Connectable* connection = nullptr;
};

TEST_F(HcpConnectionTest, SendsTheQueryAndDeliversEachReplyOnce)
{
    connect();
    ask();
    answer(replyOf("first"));
    answer(dns::replyWith({"NAME=1 second", "SUBNETADDRESS=forged"}));
    EXPECT_THAT(deliver(2), ElementsAre("first", "second"));
    EXPECT_EQ(collector.last, "<ADAPTERPORT>1</ADAPTERPORT><NAME>second</NAME><SUBNETADDRESS>127.0.0.0</SUBNETADDRESS>"
                              "<BROADCASTADDRESS>224.0.0.251</BROADCASTADDRESS><PROTOCOLVERSION>4</PROTOCOLVERSION>");

    EXPECT_THAT(deliver(0), IsEmpty());
    EXPECT_EQ(connection->close(), ERROR_SUCCESS);
}

TEST_F(HcpConnectionTest, FindsAGoodReplyAfterBrokenAndOversizedOnes)
{
    connect();
    ask();
    Texts replies = dns::brokenReplies();
    replies.push_back(replyOf("oversized") + std::string(9000, '\0'));
    for (const std::string& reply : replies) {
        answer(reply);
        answer(replyOf("good"));
        ASSERT_THAT(deliver(), ElementsAre("good")) << testing::PrintToString(reply);
    }
}

TEST_F(HcpConnectionTest, KeepsReceivingAfterAConnectionReset)
{
    static auto* const real = IpLibrary::getInstance().recvfrom;
    static Journal received;
    IpLibrary::getInstance().recvfrom = [](SOCKET socket, char* buffer, int size, int flags, sockaddr* from,
                                           int* fromSize) {
        const int result = real(socket, buffer, size, flags, from, fromSize);
        const std::string_view datagram(buffer, std::max(result, 0));
        if (datagram == "last")
            received.add(datagram);
        if (datagram != "reset")
            return result;
        SetLastError(WSAECONNRESET);
        return SOCKET_ERROR;
    };

    connect();
    ask();
    for (const std::string& datagram : {"reset"s, replyOf("good"), "last"s})
        answer(datagram);
    EXPECT_TRUE(received.waitFor("last"));
    EXPECT_THAT(deliver(), ElementsAre("good"));
}

TEST_F(HcpConnectionTest, IsNotHeldByAFlood)
{
    connect();
    ask();
    collector.onRecord = [&] { answer(replyOf("more")); };
    answer(replyOf("first"));
    EXPECT_THAT(deliver(), ElementsAre("first"));
    EXPECT_THAT(deliver(), ElementsAre("more"));

    // A socket that never runs dry.
    connection->close();
    IpLibrary::getInstance().recvfrom = [](SOCKET, char*, int, int, sockaddr*, int*) { return 0; };
    ASSERT_EQ(connection->open(), ERROR_SUCCESS);
    deliver(0);
}

TEST_F(HcpConnectionTest, QueuesOnlySoMuchOfAFlood)
{
    constexpr int kFloodSize = 3000;
    static const std::string reply = replyOf("flood");
    static int received = 0;
    static Journal flood;
    IpLibrary::getInstance().select = [](int, fd_set*, fd_set*, fd_set*, auto*) { return 1; };
    IpLibrary::getInstance().recvfrom = [](SOCKET, char* buffer, int size, int, sockaddr*, int*) {
        if (received++ >= kFloodSize) {
            flood.add("over");
            SetLastError(WSAENETDOWN);
            return SOCKET_ERROR;
        }
        std::fill(std::ranges::copy(reply, buffer).out, buffer + size, '\0');
        return size;
    };

    connect();
    ASSERT_EQ(connection->open(), ERROR_SUCCESS);
    ASSERT_TRUE(flood.waitFor("over"));
    EXPECT_THAT(deliver().size(), testing::AllOf(testing::Gt(kFloodSize / 2), testing::Lt(kFloodSize)));
}

TEST_F(HcpConnectionTest, ToOneAddressHearsNobodyElse)
{
    connect(makeXmlElement("SENDERADDRESS", kHostAddress));
    ask();
    // What goes to one of the computer's own addresses also comes from it.
    device.say(replyOf("stranger"), makeSockaddrIn(kLoopbackAddress, getPort(device.sender)));
    device.say(replyOf("asked"), makeSockaddr(kHostAddress, getPort(device.sender)));
    EXPECT_THAT(deliver(), ElementsAre("asked"));
}

TEST_F(HcpConnectionTest, TakesThePortsOfItsRangeInTurnAndIsHarmlessUntilOneIsFree)
{
    const Peer first("0.0.0.0", 20701);
    const Peer second("0.0.0.0", 20702);
    connect("<PORTRANGEMIN>20700</PORTRANGEMIN><PORTRANGEMAX>20702</PORTRANGEMAX>");

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(connection->open(), WSAEADDRINUSE);
        EXPECT_EQ(send(HcpDiscoveryVisitor()), WSAENOTSOCK);
        EXPECT_THAT(deliver(0), IsEmpty());
        EXPECT_EQ(connection->getLink(1)->doClose(), WSAENOTSOCK);
    }
    ask();
    EXPECT_EQ(getPort(device.sender), 20700);
}

TEST_F(HcpConnectionTest, AsksTheIpv6GroupOfItsZone)
{
    std::uint16_t zone = 0;
    ASSERT_TRUE(IPConfigurationV4V6().getScopeId(kHostAddress, zone));
    Peer device6("::");
    device6.join(IPPROTO_IPV6, IPV6_ADD_MEMBERSHIP, ipv6_mreq{makeSockaddr("ff02::fb", 0).v6.sin6_addr, zone});

    connect(compose("<IPV6>1</IPV6><BROADCASTADDRESS>fe80::10%", zone, "</BROADCASTADDRESS><IPPORT>",
                    device6.getLocalPort(), "</IPPORT>"));
    ASSERT_EQ(connection->open(), ERROR_SUCCESS);
    ASSERT_EQ(send(HcpDiscoveryVisitor()), ERROR_SUCCESS);
    EXPECT_EQ(device6.hear(), kQuery);
    device6.say(replyOf("six"), device6.sender);
    EXPECT_THAT(deliver(), ElementsAre("six"));
}

TEST_F(HcpConnectionTest, ForConfigurationSignalsTheVerdictOfItsOwnDevice)
{
    connect("<MACUAA>0206001A2B3C</MACUAA>", kConfigurationConnection);
    Data request("request"s);
    connection->getLink(1)->write(request);
    EXPECT_EQ(request.getStatus(), ERROR_SUCCESS);
    EXPECT_EQ(request.getCount(), 7);
    EXPECT_EQ(device.hear(), "request");

    const auto reply = [](char lastOfMac, std::size_t verdict) {
        return std::string(6, '-') + "\x40\x60\x00\x58\xD4"s + lastOfMac + std::string(14, '-') + dns::word(verdict);
    };
    Event& verdict = dynamic_cast<HcpProtocol&>(*connection).getReplyEvent();
    const std::pair<std::size_t, Status> codes[] = {{1, 1325}, {2, 1117}, {0x100, 1117}};
    for (const auto& [sent, code] : codes) {
        verdict.reset();
        answer(reply(0x3D, 0));
        answer(reply(0x3C, 0).substr(0, 27));
        answer(reply(0x3C, sent));
        EXPECT_FALSE(verdict.wait(kLongEnough));
        EXPECT_EQ(verdict.getCode(), code);
    }

    verdict.reset();
    answer(reply(0x3C, 0));
    EXPECT_TRUE(verdict.wait(kLongEnough));
}

TEST_F(HcpConnectionTest, IsNullForAnUnknownTypeAndWithoutASocket)
{
    auto& factories = HcpConnectionFactories::getInstance();
    EXPECT_EQ(factories.createConnection(collector, "unknown", ""), nullptr);

    IpLibrary::getInstance().socket = [](int, int, int) { return INVALID_SOCKET; };
    EXPECT_EQ(factories.createConnection(collector, kConfigurationConnection, ""), nullptr);
}

} // namespace
} // namespace tavdex::test
