#include "api/callbacks/CardReaderReportManager.h"
#include "api/callbacks/HidNotificationManager.h"
#include "api/callbacks/HidReportManager.h"
#include "api/callbacks/KelNetworkHidMonitor.h"
#include "devices/chain/Notification.h"
#include "devices/sessions/SessionTable.h"
#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class BackgroundThreads : public FakeClockFixture
{
protected:
    explicit BackgroundThreads(Milliseconds interval = 15'000) : interval_(interval)
    {
        setModelName("Simulated MFP");
        registry::switchLogOn();
    }

    static void setModelName(const std::string& name)
    {
        registry::setText(kLocalKey + "Runtime", "DefaultModelName", name);
    }

    void awaitPause()
    {
        EXPECT_TRUE(clock.pauses.waitFor(compose("wait ", interval_)));
        clock.pauses.take();
    }

    void runNextPass()
    {
        clock.advance(interval_);
        awaitPause();
    }

private:
    Milliseconds interval_;
};

TEST_F(BackgroundThreads, AllHidsAreOpenedOnceAndClosedOnUnregistering)
{
    const SimulatedDevice usbHid = simulator[kHid];
    ASSERT_EQ(NyxRegisterForReportsHids(client, onData), ERROR_SUCCESS);
    awaitPause();
    EXPECT_THAT(usbHid.take(), ElementsAre("open alert"));

    const SimulatedDevice latecomer = simulator.add({602, NYX_FAMILY_KEL_HID, kPlainLaserMachine});
    latecomer.fail("open", ERROR_BUSY);
    runNextPass();
    EXPECT_FALSE(latecomer.connection("alert").open);
    runNextPass();
    EXPECT_TRUE(latecomer.connection("alert").open);
    EXPECT_THAT(usbHid.take(), IsEmpty());
    EXPECT_THAT(simulator[kNetworkHid].take(), IsEmpty());

    EXPECT_EQ(NyxUnregisterForReportsHids(client), ERROR_SUCCESS);
    EXPECT_EQ(simulator.openConnections(), 0);
}

TEST_F(BackgroundThreads, EventsAfterTheTearDownStartNone)
{
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    Hid& leftOpen = *SessionTable<HidSession>::getInstance().find(kHid)->getDevice();
    stop();

    Data report(asBytes("late"));
    leftOpen.doAccept(report);
    Notification state(NYX_CATEGORY_HID, 3);
    leftOpen.doAccept(state);
    EXPECT_EQ(HidReportManager::findInstance(), nullptr);
    EXPECT_EQ(HidNotificationManager::findInstance(), nullptr);
}

TEST_F(BackgroundThreads, TheMonitorPausesAlsoWhenItsIntervalIsSetToZero)
{
    registry::setLong(kLocalKey + "Settings", "NetworkHidDiscoveryInterval", 0);
    KelNetworkHidMonitor::getInstance().start();
    awaitPause();
}

class CardReaderThread : public BackgroundThreads
{
protected:
    class Reader : public CardReader
    {
    public:
        explicit Reader(std::function<Status()> answer) : answer_(std::move(answer)) {}
        Status doRegisterHost() override { return answer_(); }

    private:
        std::function<Status()> answer_;
    };

    void addReader(
        DeviceHandle handle, const char* transport, const char* port,
        const std::function<Status()>& answer = [] { return ERROR_SUCCESS; })
    {
        const Machine machine{transport, port, "", 0, ""};
        registry::storeDevice("CardReaderStore", describe({handle, NYX_FAMILY_KEL_CARD_READER, machine}));
        const auto reader = std::make_shared<Reader>([=, this] {
            asked.add(handle);
            return answer();
        });
        SessionTable<CardReaderSession>::getInstance().add(handle, std::make_shared<CardReaderSession>(reader));
    }

    Journal asked;
};

TEST_F(CardReaderThread, RegistersWithTheBrandsNetworkReadersUntilTheyAgree)
{
    addReader(1, NYX_TRANSPORT_RUV3, "IP_Model_X_1");
    addReader(2, NYX_TRANSPORT_RUV3, "IP_Model_X_2", [] { return ERROR_TIMEOUT; });
    addReader(3, NYX_TRANSPORT_RUV3, "IP_Model X_3");
    addReader(4, NYX_TRANSPORT_IPV4, "IP_Model_X_4");
    setModelName("");
    CardReaderReportManager::getInstance();
    awaitPause();
    EXPECT_THAT(asked.take(), IsEmpty());

    setModelName("Model X");
    runNextPass();
    EXPECT_THAT(asked.take(), UnorderedElementsAre("1", "2"));
    runNextPass();
    EXPECT_THAT(asked.take(), ElementsAre("2"));
    EXPECT_TRUE(SessionTable<CardReaderSession>::getInstance().contains(1));
}

TEST_F(CardReaderThread, OutlivesAPassThatThrows)
{
    addReader(1, NYX_TRANSPORT_RUV3, "Simulated_MFP", []() -> Status { throwWin32("reader", ERROR_BUSY); });
    CardReaderReportManager::getInstance();
    awaitPause();
    runNextPass();
    EXPECT_THAT(asked.take(), ElementsAre("1", "1"));
    EXPECT_THAT(sandbox.readLog(), HasSubstr("CardReaderReportManager::deviceRegistration() exception=170"));
}

class NetworkHidMonitor : public BackgroundThreads
{
protected:
    static constexpr Milliseconds kInterval = 5000;

    NetworkHidMonitor() : BackgroundThreads(kInterval)
    {
        registry::setLong(kLocalKey + "Settings", "NetworkHidDiscoveryInterval", kInterval);
    }

    void SetUp() override
    {
        BackgroundThreads::SetUp();
        KelNetworkHidMonitor::createInstance([this] { return addresses.get(); });
    }

    void startAndOpen()
    {
        KelNetworkHidMonitor::getInstance().start();
        awaitPause();
        runNextPass();
        EXPECT_THAT(hid.take(), ElementsAre("open alert"));
    }

    Guarded<Journal::Lines> addresses{{"192.0.2.1", "192.0.2.2"}};
    SimulatedDevice hid = simulator[kNetworkHid];
};

TEST_F(NetworkHidMonitor, GivesTheHidOnANewPortOfTheBrandToTheClientsOfOtherHids)
{
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_SUCCESS);
    awaitPause();
    EXPECT_THAT(hid.take(), IsEmpty());

    runNextPass();
    EXPECT_THAT(simulator[kHid].take(), ElementsAre("open alert"));
    EXPECT_THAT(hid.take(), ElementsAre("open alert"));

    ASSERT_EQ(NyxDeletePrinter(client, kNpaLaser), ERROR_SUCCESS);
    runNextPass();
    store(kNpaLaser);
    runNextPass();
    EXPECT_THAT(hid.take(), IsEmpty());

    hid.send("key");
    EXPECT_THAT(events.take(), ElementsAre("data 20601 key"));
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
}

TEST_F(NetworkHidMonitor, OpensAgainAfterAnAddressChangeAndClosesAsOften)
{
    startAndOpen();
    addresses.set({"192.0.2.2", "192.0.2.1"});
    runNextPass();
    EXPECT_THAT(hid.take(), IsEmpty());

    for (const char* address : {"192.0.2.3", "192.0.2.4"}) {
        addresses.set({address});
        for (int pass = 0; pass < 3; ++pass)
            runNextPass();
        EXPECT_THAT(hid.take(), ElementsAre("openHidVisitor"));
    }

    stop();
    EXPECT_THAT(hid.take(), ElementsAre("close alert"));
}

TEST_F(NetworkHidMonitor, GivesUpAfterTwentyAttemptsOrAtOnceWhenStopped)
{
    startAndOpen();
    hid.fail("openHidVisitor", ERROR_BUSY, kAlways);
    addresses.set({});
    for (int pass = 0; pass < 23; ++pass)
        runNextPass();
    EXPECT_EQ(hid.take(), Lines(20, "openHidVisitor"));

    addresses.set({"192.0.2.1"});
    runNextPass();
    stop();
    EXPECT_THAT(hid.take(), ElementsAre("openHidVisitor", "close alert"));
}

} // namespace
} // namespace tavdex::test
