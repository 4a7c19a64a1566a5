#include "support/LibraryFixture.h"

#include <thread>

namespace tavdex::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class HidCallbacks : public LibraryFixture
{
protected:
    /// Has the library open the USB HID by itself, and waits for that.
    void registerForAllHids()
    {
        ASSERT_EQ(NyxRegisterForReportsHids(client, onData), ERROR_SUCCESS);
        ASSERT_TRUE(hid.waitFor("open alert"));
        // Waits behind that open, until the HID is ready.
        ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
        ASSERT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
    }

    SimulatedDevice hid = simulator[kHid];
    /// The registration thread leaves this one alone.
    SimulatedDevice networkHid = simulator[kNetworkHid];
};

TEST_F(HidCallbacks, ReportsAndStatesArriveUntilTheClientUnregisters)
{
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForNotificationsHid(client, kHid, onNotification), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForReportsHids(other, onData), ERROR_SUCCESS);
    hid.send("key");
    hid.sendState(3);
    hid.sendState(3);
    EXPECT_THAT(events.take(), ElementsAre("data 601 key", "data 601 key to other", "notification 601 2 3"));

    EXPECT_EQ(NyxUnregisterForReportsHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxUnregisterForNotificationsHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxUnregisterForReportsHids(client), ERROR_SUCCESS); // for the other client too
    hid.send("key");
    hid.sendState(4);
    EXPECT_THAT(events.take(), IsEmpty());
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
}

TEST_F(HidCallbacks, AReportCallbackMayEndTheReportsOfAllHids)
{
    inCallback = [](const std::string&) { events.add("unregistered: ", NyxUnregisterForReportsHids(client)); };
    registerForAllHids();
    ASSERT_EQ(NyxRegisterForReportsHids(other, onData), ERROR_SUCCESS);

    hid.send("key");
    EXPECT_THAT(events.take(), ElementsAre("data 601 key", "unregistered: 0"));
    EXPECT_TRUE(hid.waitFor("close alert"));
}

TEST_F(HidCallbacks, ACallbackOnTheRegistrationThreadMayEndItAndTheTearDownJoinsIt)
{
    UniqueHandle thread;
    inCallback = [&](const std::string&) {
        if (!thread)
            thread.reset(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        EXPECT_EQ(NyxUnregisterForReportsHids(client), ERROR_SUCCESS);
    };
    ASSERT_EQ(NyxRegisterForSystemNotifications(client, NYX_CATEGORY_DISCOVERY, onNotification), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);
    simulator.usb().take();

    networkHid.send("starts the thread");
    ASSERT_TRUE(hid.waitFor("close alert"));
    EXPECT_EQ(NyxCloseHid(client, kNetworkHid), ERROR_SUCCESS);
    stop();
    EXPECT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_OBJECT_0);
    EXPECT_THAT(simulator.usb().take(), Contains(StartsWith("discover")).Times(1));
}

TEST_F(HidCallbacks, ACallbackMayEndTheRegistrationThreadThatWaitsForItsDiscovery)
{
    inCallback = [&, discoverer = GetCurrentThreadId()](const std::string&) {
        if (GetCurrentThreadId() != discoverer)
            return;
        networkHid.send("starts a thread");
        EXPECT_EQ(NyxUnregisterForReportsHids(client), ERROR_SUCCESS);
    };
    ASSERT_EQ(NyxRegisterForSystemNotifications(client, NYX_CATEGORY_DISCOVERY, onNotification), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);

    EXPECT_EQ(NyxDiscovery(client, NYX_TRANSPORT_USB1, ""), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), Not(IsEmpty()));
    EXPECT_EQ(NyxCloseHid(client, kNetworkHid), ERROR_SUCCESS);
    stop();
    EXPECT_EQ(simulator.openConnections(), 0);
}

TEST_F(HidCallbacks, ClientsAndCallbacksMayEndTheReportsOfAllHidsWhileTheyFlow)
{
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);
    const auto unregisterAtOnce = [](NyxClientId id, auto...) {
        EXPECT_EQ(NyxUnregisterForReportsHids(id), ERROR_SUCCESS);
    };
    const auto churn = [&](ClientId id, const SimulatedDevice& device) {
        for (int round = 0; round < 16; ++round) {
            EXPECT_EQ(NyxRegisterForReportsHids(id, unregisterAtOnce), ERROR_SUCCESS);
            device.inBackground().send("key", 100);
            if (round % 2 == 0)
                device.drain();
            unregisterAtOnce(id);
        }
        device.drain();
    };
    {
        const std::jthread thread(churn, other, networkHid);
        churn(client, hid);
    }

    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxCloseHid(client, kNetworkHid), ERROR_SUCCESS);
    stop();
    EXPECT_EQ(simulator.openConnections(), 0);
}

TEST_F(HidCallbacks, TheTearDownClosesTheLibrarysHidsUnderAFloodOfReports)
{
    registerForAllHids();
    hid.inBackground().send("key", kAlways);
    ASSERT_TRUE(events.waitFor("data 601 key"));

    stop();
    events.take();
    hid.drain();
    EXPECT_THAT(events.take(), IsEmpty());
    EXPECT_EQ(simulator.openConnections(), 0);
    EXPECT_EQ(simulator.counts(Simulator::Usb1).uninitialized, simulator.counts(Simulator::Usb1).initialized);
}

TEST_F(HidCallbacks, OnlyRegistrationsForSystemNotificationsOutlastTheTearDown)
{
    ASSERT_EQ(NyxRegisterForNotificationsHid(client, kHid, onNotification), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForSystemNotifications(other, NYX_CATEGORY_DISCOVERY, onNotification), ERROR_SUCCESS);
    registerForAllHids();
    ASSERT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_SUCCESS);
    stop();
    events.take();

    start();
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    hid.send("key");
    hid.sendState(3);
    EXPECT_EQ(NyxDiscovery(client, NYX_TRANSPORT_USB1, ""), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), AllOf(Not(IsEmpty()), Each(EndsWith(" to other"))));
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
}

} // namespace
} // namespace tavdex::test
