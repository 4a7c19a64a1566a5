#include "support/LibraryFixture.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FirewallRequestDllTest : public LibraryFixture
{
protected:
    /// Whatever an end of job answers, a request follows it.
    Lines requestsFor(DeviceHandle scanner, const std::string& properties)
    {
        registry::storeDevice("ScannerStore", compose("<Handle>", scanner, "</Handle>", properties));
        NyxEndJobScanner(client, scanner);
        return simulator.takeFirewallRequests();
    }
};

TEST_F(FirewallRequestDllTest, NamesTheModelThePortAndTheHostProgram)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    const std::string properties = "<Scanner Model>M</Scanner Model><TcpPort>9000</TcpPort>";

    EXPECT_THAT(requestsFor(16383, properties), IsEmpty());
    EXPECT_THAT(
        requestsFor(16384, properties),
        ElementsAre(compose(R"(<?xml version="1.0" encoding="utf-8"?><SecMgr><ReasonOther></ReasonOther>)",
                            "<Vendor></Vendor><HALInfo><Path></Path><TopicID></TopicID></HALInfo>",
                            "<HelpInfo><FilePath></FilePath><TopicID></TopicID></HelpInfo>",
                            "<Series>M</Series><Device>Scanner</Device><Port>9000</Port>",
                            "<Protocol>UDP</Protocol><Reason>1</Reason><Process>", program, "</Process></SecMgr>")));
}

TEST_F(FirewallRequestDllTest, ADeviceCannotAddElementsToIt)
{
    EXPECT_THAT(requestsFor(20000, "<Scanner Model>A&B</Series><Process>evil.exe</Process></Scanner Model>"
                                   "<TcpPort>1</Port><Port>445</TcpPort>"),
                ElementsAre(HasSubstr("<Series>A&amp;B&lt;/Series&gt;&lt;Process&gt;evil.exe&lt;/Process&gt;</Series>"
                                      "<Device>Scanner</Device><Port>1&lt;/Port&gt;&lt;Port&gt;445</Port>")));
}

TEST_F(FirewallRequestDllTest, ThatOfAHidIsBlankUnlessAScannerHasItsHandle)
{
    const auto requestsOfFailedOpen = [&] {
        EXPECT_NE(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);
        return simulator.takeFirewallRequests();
    };
    simulator[kNetworkHid].fail("open", ERROR_TIMEOUT, kAlways);
    EXPECT_THAT(requestsOfFailedOpen(), ElementsAre(HasSubstr("<SecMgr><Process></Process><Protocol></Protocol>")));

    registry::storeDevice("ScannerStore", simulator[kNetworkHid].properties());
    EXPECT_THAT(requestsOfFailedOpen(),
                ElementsAre(HasSubstr("<Series>Simulated MFP</Series><Device>HID</Device><Port>9100</Port>")));
}

TEST_F(FirewallRequestDllTest, FollowsAlsoAnOpenThatThrows)
{
    simulator[kObjStoreScanner].raise("open", ERROR_NOT_READY);
    EXPECT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_NOT_READY);
    EXPECT_THAT(simulator.takeFirewallRequests(), ElementsAre(HasSubstr("<Device>Scanner</Device>")));

    // A HID asks only after its second attempt.
    simulator[kNetworkHid].fail("open", ERROR_TIMEOUT);
    simulator[kNetworkHid].raise("open", ERROR_NOT_READY);
    EXPECT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_NOT_READY);
    EXPECT_THAT(simulator.takeFirewallRequests(), ElementsAre(HasSubstr("<SecMgr>")));
}

} // namespace
} // namespace tavdex::test
