#include "api/callbacks/CardReaderAsyncDataManager.h"
#include "api/callbacks/CardReaderReportManager.h"
#include "api/callbacks/HidNotificationManager.h"
#include "api/callbacks/HidReportManager.h"
#include "api/callbacks/HidsReportManager.h"
#include "api/callbacks/KelScannerAsyncDataManager.h"
#include "api/callbacks/SystemNotificationManager.h"
#include "devices/Upcalls.h"
#include "devices/chain/Notification.h"
#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

// The library is not initialized here, so the managers' threads end at once.

namespace tavdex::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Property;
using testing::SizeIs;
using upcall::ScannerFeed;

Journal calls;

// Callbacks that write down how they were called. `Name` tells one function from another.

template <char Name>
void onData(NyxClientId client, NyxHandle handle, const std::uint8_t* bytes, std::uint32_t size)
{
    calls.add(Name, " client ", client, " device ", handle, ": ", asText({bytes, size}));
}

template <char Name>
void onScannerData(NyxClientId client, std::uint32_t reserved, NyxHandle handle, std::uint32_t mask,
                   const std::uint8_t* bytes, std::uint32_t size)
{
    calls.add(Name, " client ", client, " device ", handle, " mask ", mask, " ", reserved, ": ", asText({bytes, size}));
}

template <char Name>
void onNotification(NyxHandle handle, std::uint32_t category, std::uint32_t id, const std::uint8_t* bytes,
                    std::uint32_t size, NyxClientId client)
{
    calls.add(Name, " client ", client, " device ", handle, " ", category, "/", id, asText({bytes, size}));
}

template <char Name>
void onCardReport(const char* report)
{
    calls.add(Name, " ", report);
}

Journal::Lines sendScannerData(ScannerFeed feed, DeviceHandle handle, const std::string& bytes)
{
    Data data(bytes);
    upcall::deliverScannerData(feed, handle, data);
    return calls.take();
}

NotificationClient notificationClient(ClientId client, std::uint32_t category, NyxNotificationCallback callback)
{
    return {client, category, 0, nullptr, callback};
}

TEST(CallbackManagers, ScanDataGoToTheLatestRegistrationsByClientId)
{
    constexpr ScannerFeed kFeed = ScannerFeed::ScanData;
    upcall::registerScannerClient(kFeed, 5, {2, 10, onScannerData<'f'>});
    upcall::registerScannerClient(kFeed, 5, {1, 11, onScannerData<'f'>});
    upcall::registerScannerClient(kFeed, 5, {2, 12, onScannerData<'g'>});
    upcall::registerScannerClient(kFeed, 6, {3, 13, onScannerData<'f'>});
    EXPECT_THAT(sendScannerData(kFeed, 5, "band"),
                ElementsAre("f client 1 device 5 mask 11 0: band", "g client 2 device 5 mask 12 0: band"));

    upcall::unregisterScannerClient(kFeed, 5, 1);
    EXPECT_THAT(sendScannerData(kFeed, 5, ""), ElementsAre("g client 2 device 5 mask 12 0: "));
}

TEST(CallbackManagers, OnlyStatusRecordsGoToTheFirstRegistrationsInTheirOrder)
{
    constexpr ScannerFeed kFeed = ScannerFeed::StatusRecords;
    const std::string record = "\x1BS\x02";
    upcall::registerScannerClient(kFeed, 5, {2, 10, onScannerData<'f'>});
    upcall::registerScannerClient(kFeed, 5, {1, 11, onScannerData<'f'>});
    upcall::registerScannerClient(kFeed, 5, {2, 12, onScannerData<'g'>});
    EXPECT_THAT(sendScannerData(kFeed, 5, record),
                ElementsAre("f client 2 device 5 mask 10 0: " + record, "f client 1 device 5 mask 11 0: " + record));

    for (const char* other : {"", "\x1B", "\x1BS", "\x1BS\x01.", "\x1BSS."})
        EXPECT_THAT(sendScannerData(kFeed, 5, other), IsEmpty());
    EXPECT_THAT(sendScannerData(kFeed, 6, record), IsEmpty());
    EXPECT_THAT(sendScannerData(ScannerFeed::ScanData, 5, record), IsEmpty());

    upcall::registerScannerClient(kFeed, 7, {3, 13, onScannerData<'f'>});
    std::vector<ClientRegistration> copies;
    KelScannerAsyncDataManager::getInstance().copyRegistrations(copies, 5);
    EXPECT_THAT(copies,
                ElementsAre(Property(&ClientRegistration::getMask, 10), Property(&ClientRegistration::getMask, 11)));

    upcall::unregisterScannerClient(kFeed, 5, 2);
    EXPECT_THAT(sendScannerData(kFeed, 5, record), ElementsAre("f client 1 device 5 mask 11 0: " + record));
}

TEST(CallbackManagers, CardDataGoToThatReadersClientsByClientId)
{
    CardReaderAsyncDataManager manager;
    manager.registerForAsyncData(5, {3, onData<'f'>});
    manager.registerForAsyncData(5, {2, nullptr});
    manager.registerForAsyncData(5, {1, onData<'f'>});
    manager.registerForAsyncData(5, {3, onData<'g'>});
    manager.registerForAsyncData(6, {4, onData<'f'>});
    manager.registerForAsyncData(5, {4, onData<'f'>});
    manager.unregisterForAsyncData(4, 5);

    manager.accept(5, Data("card"s));
    EXPECT_THAT(calls.take(), ElementsAre("f client 1 device 5: card", "g client 3 device 5: card"));
}

TEST(CallbackManagers, ACardReportCallsEachFunctionOnce)
{
    CardReaderReportManager manager;
    manager.registerClient(3, onCardReport<'g'>);
    manager.registerClient(2, onCardReport<'f'>);
    manager.registerClient(1, onCardReport<'h'>);
    manager.registerClient(1, onCardReport<'g'>);
    manager.accept("in");
    EXPECT_THAT(calls.take(), ElementsAre("g in", "f in"));

    manager.unregisterForReports(1);
    manager.accept("out");
    EXPECT_THAT(calls.take(), ElementsAre("f out", "g out"));
}

TEST(CallbackManagers, AllButEmptyAndIdleReportsGoToTheHidsClientsAndThenToThoseOfAll)
{
    const ScopeExit stop(HidsReportManager::destroyInstance);
    HidsReportManager::getInstance()->registerClient(1, onData<'f'>);
    HidsReportManager::getInstance()->registerClient(1, onData<'g'>);
    HidReportManager::getInstance().registerForReports(5, {2, onData<'f'>});
    HidReportManager::getInstance().registerForReports(5, {2, onData<'g'>});
    const auto send = [](const std::string& bytes) {
        Data report(bytes);
        upcall::deliverHidReport(5, report);
        return calls.take();
    };

    const std::string idle = "\1\1\0\0\0\0\0\0"s;
    EXPECT_THAT(send("key"), ElementsAre("f client 2 device 5: key", "g client 1 device 5: key"));
    EXPECT_THAT(send(""), IsEmpty());
    EXPECT_THAT(send(idle), IsEmpty());
    for (const std::string& report : {idle + '\0', idle.substr(0, 7), idle.substr(0, 7) + '\1'})
        EXPECT_THAT(send(report), SizeIs(2));
}

TEST(CallbackManagers, ANewHidGetsEveryClientWithTheCallbackOfItsHighestHandle)
{
    HidReportManager manager;
    manager.registerForReports(5, {2, onData<'h'>});
    manager.registerForReports(9, {1, onData<'g'>});
    manager.registerForReports(5, {1, onData<'f'>});
    manager.reregisterClients(12);
    manager.reregisterClients(12);

    manager.accept(12, Data("key"s));
    EXPECT_THAT(calls.take(), ElementsAre("g client 1 device 12: key", "h client 2 device 12: key"));
}

class HidStateClients : public testing::Test
{
protected:
    Journal::Lines announce(std::uint32_t state, std::uint32_t category = NYX_CATEGORY_HID)
    {
        Notification notification(category, state);
        notification.setHandle(5);
        manager.acceptNotification(notification);
        return calls.take();
    }

    void add(ClientId client, NyxNotificationCallback callback)
    {
        manager.registerClient(5, notificationClient(client, NYX_CATEGORY_HID, callback));
    }

    HidNotificationManager manager;
};

TEST_F(HidStateClients, EachHearsOfWhatIsNewToIt)
{
    add(2, onNotification<'f'>);
    EXPECT_THAT(announce(0), IsEmpty());
    EXPECT_THAT(announce(3, NYX_CATEGORY_PRINTER), IsEmpty());
    EXPECT_THAT(announce(3), ElementsAre("f client 2 device 5 2/3"));

    add(2, onNotification<'g'>);
    add(1, onNotification<'g'>);
    EXPECT_THAT(announce(3), ElementsAre("g client 1 device 5 2/3"));
    EXPECT_THAT(announce(0), ElementsAre("f client 2 device 5 2/0", "g client 1 device 5 2/0"));
}

TEST_F(HidStateClients, OneThatThrowsIsRemovedAndTheOthersAreServed)
{
    add(1, [](auto...) {
        calls.add("throws");
        throwWin32("callback", ERROR_BUSY);
    });
    add(2, onNotification<'f'>);

    EXPECT_THAT(announce(3), ElementsAre("throws", "f client 2 device 5 2/3"));
    EXPECT_THAT(announce(4), ElementsAre("f client 2 device 5 2/4"));
}

TEST(CallbackManagers, SystemNotificationsGoToEveryClientWhateverItsCategory)
{
    SystemNotificationManager manager;
    manager.registerClient(notificationClient(2, NYX_CATEGORY_DISCOVERY, onNotification<'f'>));
    manager.registerClient(notificationClient(1, NYX_CATEGORY_DISCOVERY, onNotification<'f'>));
    manager.registerClient(notificationClient(2, 7, onNotification<'g'>));
    manager.registerClient(notificationClient(3, NYX_CATEGORY_DISCOVERY, nullptr));

    manager.accept(Notification(NYX_CATEGORY_DISCOVERY, NYX_DEVICE_FOUND, Data(" found"s)));
    EXPECT_THAT(calls.take(), ElementsAre("f client 1 device 0 3/1 found", "g client 2 device 0 3/1 found"));
}

} // namespace
} // namespace tavdex::test
