/*
 * Checks the address helpers, the UDP socket, the table of optional system functions and the IP
 * configuration classes against loopback, a host with one known IPv4 address and a made-up adapter
 * list. IPConfigurationV4V6 reads its adapters through a function pointer in the shared IpLibrary
 * instance, so a test can swap that pointer but must destroy the instance afterwards. Errors
 * arrive in different ways: as a false result, as an exception with the Winsock code or, on a
 * closed socket, as a status in the data.
 */
#include "netdiscovery/Network.h"
#include "netdiscovery/Peer.h"
#include "netdiscovery/ip/IPConfiguration.h"
#include "netdiscovery/ip/IPConfigurationProxy.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using namespace netdiscovery;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Texts = std::vector<std::string>;

TEST(IpLayerTest, ConvertsAddresses)
{
    // The first octet decides: up to 127, up to 191 and up to 223 give the three masks, and from
    // 224 on there is none.
    const std::pair<const char*, const char*> netmasks[] = {
        {"127.255.0.1", "255.0.0.0"},   {"128.0.0.1", "255.255.0.0"},     {"191.255.0.1", "255.255.0.0"},
        {"192.0.0.1", "255.255.255.0"}, {"223.255.0.1", "255.255.255.0"}, {"224.0.0.251", "0.0.0.0"}};
    for (const auto& [address, netmask] : netmasks)
        EXPECT_EQ(formatAddress(getDefaultNetmask(parseAddress(address))), netmask);
    // Names are not looked up here; resolveAddressText() below does that.
    EXPECT_EQ(parseAddress("localhost"), kNoAddress);

    // The number is in host byte order: 0xC0 is 192, 0xA8 is 168, 0x01 is 1 and 0x14 is 20.
    EXPECT_EQ(formatSockaddr(makeSockaddrIn(0xC0A80114, 5353)), "192.168.1.20");
    const SocketAddress six = makeSockaddr("2001:db8:0:0::1", 5353);
    EXPECT_EQ(formatSockaddr(six), "2001:db8::1");
    EXPECT_EQ(getPort(six), 5353);
    // An IPv6 address has no 32-bit form, so the answer is 0.
    EXPECT_EQ(getAddress(six), 0);

    std::string address = "unchanged";
    EXPECT_FALSE(resolveAddressText("no address", address));
    EXPECT_EQ(address, "unchanged");
    EXPECT_TRUE(resolveAddressText("localhost", address));
    EXPECT_THAT(address, testing::AnyOf("127.0.0.1", "::1"));
}

TEST(IpLayerTest, SocketsThrowTheirErrorsUntilTheyAreClosed)
{
    Peer peer("127.0.0.1");
    EXPECT_EQ(peer.getLocalAddressText(), "127.0.0.1");
    const SocketAddress address = makeSockaddrIn(peer.getLocalAddress(), peer.getLocalPort());

    UdpSocket socket;
    // The peer already holds this port, so Windows answers WSAEADDRINUSE, which is 10048.
    try {
        socket.bind(address);
        ADD_FAILURE() << "bound twice";
    } catch (const WinSockException& exception) {
        EXPECT_THAT(exception.toString(), StartsWith("Socket: WINSOCK(10048) "));
    }

    // The failed bind leaves the socket usable. Connecting fixes the other end, so send() and
    // receive() need no address.
    socket.connect(address);
    Data data(std::string("hello"));
    socket.send(data);
    EXPECT_EQ(peer.hear(), "hello");
    peer.say("hello", peer.sender);
    EXPECT_EQ(*socket.receive(), data);

    socket.close();
    EXPECT_EQ(socket.getHandle(), INVALID_SOCKET);
    EXPECT_EQ(socket.receive(), nullptr);
    // Sending on a closed socket does not throw; the error is left in the data.
    socket.send(data);
    EXPECT_EQ(data.getStatus(), WSAENOTSOCK);
}

TEST(IpLayerTest, DoesWithoutTheIpHelperBeforeWindowsXp)
{
    // The minor version stays 0, which makes this 5.0, while Windows XP is 5.1.
    OSVERSIONINFOEXA windows2000{};
    windows2000.dwPlatformId = VER_PLATFORM_WIN32_NT;
    windows2000.dwMajorVersion = 5;
    const IpLibrary library{OsVersion(windows2000)};

    EXPECT_EQ(library.getaddrinfo, nullptr);
    EXPECT_EQ(library.GetAdaptersAddresses, nullptr);
    EXPECT_NE(library.IcmpSendEcho, nullptr);
}

TEST(IpLayerTest, BothConfigurationsKnowTheHostAddress)
{
    IPConfigurationV4 old;
    IPConfigurationV4V6 current;
    // The cast settles the element type of the list. The inner braces keep &current out of the
    // deduction, so that it converts to the base pointer.
    for (IPConfigurationProxy* proxy : {static_cast<IPConfigurationProxy*>(&old), {&current}}) {
        std::string text;
        // With these start values the checks below fail if a call forgets to write its result.
        std::uint32_t number = 1;
        std::uint16_t index = 9;
        Texts texts;

        EXPECT_EQ(proxy->getNumberOfHostAddresses(), 1);
        EXPECT_EQ(proxy->getNumberOfAdapters(), 1);
        EXPECT_TRUE(proxy->getBroadcastAddressText(0, text));
        EXPECT_EQ(text, "198.51.100.255");
        EXPECT_TRUE(proxy->getLocalSubnets(text));
        EXPECT_EQ(text, "198.51.100.0:255.255.255.0");
        EXPECT_FALSE(proxy->getNetmask(1, number));
        EXPECT_EQ(number, 0);
        // This is the host part of 255.255.255.0. An address outside the host's subnet gets 0.
        EXPECT_EQ(proxy->getHostMask(parseAddress(kTwainDevice)), 0xFF);
        EXPECT_EQ(proxy->getHostMask(parseAddress("10.0.0.1")), 0);

        EXPECT_TRUE(proxy->isLocalAddress(kHostAddress));
        EXPECT_FALSE(proxy->isLocalAddress(kTwainDevice));
        EXPECT_FALSE(proxy->getRouteAdapterIndex("10.0.0.1", index));
        EXPECT_TRUE(proxy->getRouteAdapterIndex(kTwainDevice, index));
        EXPECT_TRUE(proxy->getIpAddressText(index, text));
        EXPECT_EQ(text, kHostAddress);

        // Adapters count from 1 here, whereas getBroadcastAddressText() and getNetmask() above
        // count from 0.
        EXPECT_FALSE(proxy->getIpAddresses(0, texts));
        EXPECT_FALSE(proxy->getIpAddresses(2, texts));
        EXPECT_TRUE(proxy->getInterfaceAddresses(kAnyAddress, texts));
        EXPECT_THAT(texts, ElementsAre(kHostAddress));
    }

    Texts addresses;
    EXPECT_TRUE(IPConfiguration().getIpAddresses(1, addresses));
    // The link-local address carries its zone after the percent sign. The zone differs between
    // machines, so only the start is compared.
    EXPECT_THAT(addresses, testing::UnorderedElementsAre(kHostAddress, StartsWith("fe80::1%")));
}

/// Lists adapters of every kind, and has one more each time it is asked for the size.
ULONG WINAPI listMadeUpAdapters(ULONG, ULONG, PVOID, IP_ADAPTER_ADDRESSES* list, ULONG* size)
{
    // Static, because the list handed out points into these strings and addresses after the
    // function has returned.
    static struct
    {
        IFTYPE type;
        IF_OPER_STATUS status;
        std::wstring description;
        SocketAddress address;
        IP_ADAPTER_UNICAST_ADDRESS unicast = {};
    } adapters[] = {
        {IF_TYPE_ETHERNET_CSMACD, IfOperStatusDown, L"wired", makeSockaddr("10.0.0.1", 0)},
        {IF_TYPE_TUNNEL, IfOperStatusUp, L"tunnel", makeSockaddr("10.0.0.2", 0)},
        {IF_TYPE_SOFTWARE_LOOPBACK, IfOperStatusUp, L"loopback", makeSockaddr("127.0.0.1", 0)},
        {IF_TYPE_IEEE80211, IfOperStatusUp, L"wireless", makeSockaddr("10.0.0.4", 0)},
    };

    // A caller that starts with size 0 and comes back with the size it was told fails at 0, 1, 2
    // and 3 entries and succeeds on the fifth call. Asking once for the size and then once for the
    // list is therefore not enough.
    if (*size < std::size(adapters) * sizeof *list) {
        *size += sizeof *list;
        return ERROR_BUFFER_OVERFLOW;
    }
    for (auto& adapter : adapters) {
        adapter.unicast.Address = {&adapter.address.any, getSockaddrInLength()};
        *list = {};
        list->IfType = adapter.type;
        list->OperStatus = adapter.status;
        list->Description = adapter.description.data();
        list->FirstUnicastAddress = &adapter.unicast;
        // Links the entry to the next one and steps there. The last entry gets a null link, which
        // ends the list.
        list = list->Next = &adapter != std::end(adapters) - 1 ? list + 1 : nullptr;
    }
    return ERROR_SUCCESS;
}

TEST(IpLayerTest, CountsNeitherTunnelsNorLoopbackAndTakesNoAddressOfAnAdapterThatIsDown)
{
    // The configuration looks this pointer up at every call, so the second swap below works on the
    // same object.
    IpLibrary::getInstance().GetAdaptersAddresses = listMadeUpAdapters;
    IPConfigurationV4V6 configuration;
    EXPECT_EQ(configuration.getNumberOfAdapters(), 2);

    Texts texts;
    // Adapter 1 is the wired one. It counts, but because it is down the call succeeds without
    // adding an address.
    EXPECT_TRUE(configuration.getIpAddresses(1, texts));
    EXPECT_THAT(texts, IsEmpty());
    // These calls add to the list, which is why one comparison covers all three. The wired
    // adapter's description is left out as well.
    EXPECT_TRUE(configuration.getIpAddresses(2, texts));
    EXPECT_TRUE(configuration.getAdapterDescriptions(texts));
    EXPECT_TRUE(configuration.getAdapterDescription("10.0.0.4", texts.emplace_back()));
    EXPECT_THAT(texts, ElementsAre("10.0.0.4", "wireless", "wireless"));

    IpLibrary::getInstance().GetAdaptersAddresses = [](ULONG, ULONG, PVOID, IP_ADAPTER_ADDRESSES*, ULONG*) {
        return ULONG{ERROR_NO_DATA};
    };
    EXPECT_EQ(configuration.getNumberOfAdapters(), 0);
    EXPECT_FALSE(configuration.getAdapterDescriptions(texts));
    // Drops the instance with the swapped pointer, so that later tests do not meet it.
    IpLibrary::destroyInstance();
}

} // namespace
} // namespace tavdex::test
