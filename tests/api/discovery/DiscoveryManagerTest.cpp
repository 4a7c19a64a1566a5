#include "api/discovery/DiscoveryManager.h"
#include "plugins/transports/Transports.h"
#include "support/DirectFixture.h"
#include "support/ReplacedImport.h"

#include <winsock2.h>

#include <future>

// The network discovery component's code is linked into this program, and finds Windows Sockets through this entry.
extern "C" decltype(&GetProcAddress) __imp_GetProcAddress;

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kKeep[] = "<NOPERSIST>1</NOPERSIST>";

class DiscoveryManagerTest : public WithFakeClock<InstalledFixture>
{
protected:
    void SetUp() override { start(); }

    static DiscoveryManager& manager() { return DiscoveryManager::getInstance(); }

    /// As a plug-in would, on a thread that runs no search.
    static void report(const char* transport, const std::string& device)
    {
        Transports::getInstance().getDiscoverer(transport)->notify(device);
    }

    static bool isStored(DeviceHandle hid) { return registry::storedDevice("HidStore", hid).has_value(); }

    DiscoveryManager::Devices kept;
};

TEST_F(DiscoveryManagerTest, KeepsOnlyTheLastDiscoverysDevicesAndHandsThemOutOnce)
{
    ASSERT_EQ(manager().discover(NYX_TRANSPORT_USB1, kKeep), ERROR_SUCCESS);
    ASSERT_EQ(manager().discover(NYX_TRANSPORT_IPV4, kKeep), ERROR_SUCCESS);
    manager().takeDiscoveredDevices(kept);
    EXPECT_THAT(kept, ElementsAre(simulator[kNpaLaser].properties(), simulator[kObjStoreScanner].properties(),
                                  simulator[kNetworkHid].properties()));
    manager().takeDiscoveredDevices(kept);
    EXPECT_THAT(kept, IsEmpty());
}

TEST_F(DiscoveryManagerTest, ADiscoveryThatTheProbeStopsYieldsNoEarlierDevices)
{
    const std::string method = "<DiscoveryMethod>hcpDiscoverer</DiscoveryMethod>";
    const std::string absent = method + "<Address>127.0.0.77</Address>" + kKeep;

    // Without an address there is nothing to probe.
    ASSERT_EQ(manager().discover(NYX_TRANSPORT_IPV4, method + kKeep), ERROR_SUCCESS);
    EXPECT_EQ(manager().discover(NYX_TRANSPORT_IPV4, absent), ERROR_NOT_FOUND);
    EXPECT_THAT(clock.pauses.take(), testing::Contains("sleep 2000").Times(1));
    manager().takeDiscoveredDevices(kept);
    EXPECT_EQ(kept.size(), 3);

    ASSERT_EQ(manager().discover(NYX_TRANSPORT_IPV4, kKeep), ERROR_SUCCESS);
    EXPECT_EQ(manager().discoverAndTake(NYX_TRANSPORT_IPV4, absent, kept), ERROR_NOT_FOUND);
    EXPECT_THAT(kept, IsEmpty());
}

TEST_F(DiscoveryManagerTest, AProbeThatCannotRunLetsTheDiscoveryGoOn)
{
    static const auto realGetProcAddress = __imp_GetProcAddress;
    const ReplacedImport notReady(__imp_GetProcAddress, [](HMODULE module, const char* name) {
        const auto startUp = [](WORD, WSADATA*) -> int { return WSASYSNOTREADY; };
        const bool named = reinterpret_cast<std::uintptr_t>(name) >> 16 != 0;
        return named && std::string_view(name) == "WSAStartup"
                   ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(+startUp))
                   : realGetProcAddress(module, name);
    });
    const std::string parameters =
        "<DiscoveryMethod>hcpDiscoverer</DiscoveryMethod><Address>127.0.0.77</Address>" + std::string(kKeep);

    EXPECT_EQ(manager().discoverAndTake(NYX_TRANSPORT_IPV4, parameters, kept), ERROR_SUCCESS);
    EXPECT_THAT(clock.pauses.take(), IsEmpty()) << "the probe ran";
    EXPECT_THAT(simulator.network().take(), testing::Contains("discover " + parameters));
    EXPECT_EQ(kept.size(), 3);
}

TEST_F(DiscoveryManagerTest, ReportsOnAPluginsOwnThreadGoToTheSearchThatTheyAnswer)
{
    const std::string sought = simulator[kHid].properties();
    const std::string soughtElsewhere = simulator[kNetworkHid].properties();
    const std::string unsought = simulator.add({602, NYX_FAMILY_KEL_HID, kAioMachine}).properties();

    // Held and then failed, so that the transports report nothing themselves.
    std::vector<std::future<Status>> searches;
    const auto begin = [&](const SimulatedEndpoint& transport, const char* operation, auto search) {
        transport.hold(operation, ERROR_CANCELLED);
        searches.push_back(std::async(std::launch::async, search));
        EXPECT_TRUE(transport.waitFor(operation));
    };
    begin(simulator.usb(), "discover", [&] { return manager().discoverAndTake(NYX_TRANSPORT_USB1, kKeep, kept); });
    begin(simulator.usb(), "discoverSpecific", [&] { return manager().discoverSpecific(sought); });
    begin(simulator.network(), "discoverSpecific", [&] { return manager().discoverSpecific(soughtElsewhere); });

    report(NYX_TRANSPORT_USB1, unsought);
    report(NYX_TRANSPORT_USB1, sought);
    report(NYX_TRANSPORT_IPV4, soughtElsewhere);

    simulator.usb().release();
    simulator.network().release();
    for (auto& search : searches)
        EXPECT_EQ(search.get(), ERROR_CANCELLED);
    EXPECT_THAT(kept, ElementsAre(unsought, sought));
    EXPECT_FALSE(isStored(602));
    EXPECT_TRUE(isStored(kHid));
    EXPECT_TRUE(isStored(kNetworkHid));
}

TEST_F(DiscoveryManagerTest, ADiscovererThatThrowsLeavesNothingBehind)
{
    // The simulator never throws, but a transport that is not installed has a stand-in which can be replaced.
    struct Throwing : NullDiscoverer
    {
        Status discover(const std::string&) override { throw Win32Exception("broken", ERROR_GEN_FAILURE); }
    };
    static_assert(sizeof(Throwing) == sizeof(NullDiscoverer));
    Discoverer* standIn = Transports::getInstance().getDiscoverer("None");
    std::destroy_at(standIn);
    standIn = new (standIn) Throwing;

    ASSERT_EQ(NyxRegisterForSystemNotifications(client, NYX_CATEGORY_DISCOVERY, onNotification), ERROR_SUCCESS);
    EXPECT_EQ(NyxDiscovery(client, "None", kKeep), ERROR_GEN_FAILURE);
    standIn->notify(simulator[kHid].properties());
    EXPECT_THAT(events.take(), IsEmpty());

    EXPECT_EQ(manager().discoverSpecific(simulator[kHid].properties()), ERROR_SUCCESS);
    EXPECT_TRUE(isStored(kHid));
    EXPECT_EQ(std::async(std::launch::async, NyxDiscovery, client, NYX_TRANSPORT_IPV4, "").get(), ERROR_SUCCESS);
    EXPECT_TRUE(isStored(kNetworkHid));

    std::destroy_at(standIn);
    new (standIn) NullDiscoverer;
}

} // namespace
} // namespace tavdex::test
