#include "netdiscovery/Network.h"
#include "support/LibraryFixture.h"

#include <winsock2.h>

namespace tavdex::test {
namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

/// Both devices of the test network answer every probe, whichever address it is for.
class HcpProbeTest : public InstalledFixture
{
protected:
    void SetUp() override { start(); }

    static Status discover(const char* address)
    {
        const std::string parameters =
            "<DiscoveryMethod>hcpDiscoverer</DiscoveryMethod>" + makeXmlElement("Address", address);
        return NyxDiscovery(client, NYX_TRANSPORT_IPV4, parameters.c_str());
    }
};

TEST_F(HcpProbeTest, LetsTheDiscoveryGoOnForADeviceThatSupportsTwain)
{
    EXPECT_EQ(discover(kTwainDevice), ERROR_SUCCESS);
    EXPECT_THAT(simulator.network().take(), Contains(StartsWith("discover ")));
    EXPECT_TRUE(registry::storedDevice("ScannerStore", kObjStoreScanner));
}

TEST_F(HcpProbeTest, RefusesADeviceThatDoesNot)
{
    EXPECT_EQ(discover(kPlainDevice), ERROR_NOT_SUPPORTED);
    EXPECT_THAT(simulator.network().take(), Not(Contains(StartsWith("discover "))));
}

TEST_F(HcpProbeTest, ProbesNoAddressThatHoldsATag)
{
    // Else the silent address would be probed beside one that answers, and with a time-out of the caller's choosing.
    for (const std::string& address : {compose(kAbsentDevice, "</UnicastAddress><UnicastAddress>", kTwainDevice),
                                       compose(kAbsentDevice, "</UnicastAddress \t><TIMEOUT>1</TIMEOUT>")}) {
        EXPECT_EQ(discover(address.c_str()), ERROR_INVALID_PARAMETER) << address;
        EXPECT_THAT(simulator.network().take(), Not(Contains(StartsWith("discover "))));
    }
    EXPECT_FALSE(registry::storedDevice("ScannerStore", kObjStoreScanner));
}

TEST_F(HcpProbeTest, FindsNoAbsentDeviceAndLeavesWindowsSocketsAsItWas)
{
    const UniqueModule winsock(LoadLibraryA("ws2_32.dll"));
    EXPECT_EQ(discover(kAbsentDevice), ERROR_NOT_FOUND);
    EXPECT_THAT(simulator.network().take(), Not(Contains(StartsWith("discover "))));

    stop();
    const int cleanedUp = findExport<decltype(WSACleanup)>(winsock.get(), "WSACleanup")();
    EXPECT_EQ(cleanedUp, SOCKET_ERROR) << "a start-up was left";
}

} // namespace
} // namespace tavdex::test
