#include "support/LibraryFixture.h"

#include <aclapi.h>
#include <sddl.h>

#include <future>
#include <numeric>
#include <thread>

namespace tavdex::test {
namespace {

using namespace testing;

bool isInitialized()
{
    return NyxResume() == ERROR_SUCCESS;
}

/// Answers the other thread's `NyxUninitialize` once that has begun to tear down.
std::future<Status> beginTearDown()
{
    std::future<Status> tearDown = std::async(std::launch::async, NyxUninitialize);
    while (isInitialized())
        SwitchToThread();
    return tearDown;
}

/// Runs `call` on a thread of its own until the device holds it at `held`, by a rule set beforehand. Then begins the
/// tear-down and lets the device go on. Answers what the call answered once the tear-down has ended too; the device's
/// journal keeps what came after the hold.
template <class Call>
auto answerAcrossTearDown(const SimulatedDevice& device, const std::string& held, Call call)
{
    auto answer = std::async(std::launch::async, call);
    EXPECT_TRUE(device.waitFor(held));
    device.take();
    std::future<Status> tearDown = beginTearDown();
    device.release();
    auto result = answer.get();
    EXPECT_EQ(tearDown.get(), ERROR_SUCCESS);
    return result;
}

class Lifecycle : public InstalledFixture
{
protected:
    /// The all-in-one printer, stored, opened and printing a job to which `data` was written.
    SimulatedDevice printAioJob(std::string_view data)
    {
        store(kAioPrinter);
        EXPECT_EQ(NyxInitialize(), ERROR_SUCCESS);
        EXPECT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
        EXPECT_EQ(startJob(kAioPrinter), ERROR_SUCCESS);
        EXPECT_EQ(write(kAioPrinter, data), ERROR_SUCCESS);
        return simulator[kAioPrinter];
    }

    static Status endAioJob() { return NyxEndJobPrinter(client, kAioPrinter); }
};

TEST_F(Lifecycle, LastsUntilTheLastUninitializeAndCanBeginAgainWithoutTheLog)
{
    registry::switchLogOn();
    store(kHid);

    EXPECT_EQ(NyxInitialize(), ERROR_SUCCESS);
    EXPECT_EQ(NyxInitialize(), ERROR_SUCCESS);
    EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
    EXPECT_TRUE(isInitialized());
    EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
    EXPECT_FALSE(isInitialized());

    const std::string log = sandbox.readLog();
    EXPECT_THAT(log, HasSubstr("NyxInitialize() initializeCount=2\r\n"));
    EXPECT_THAT(log, EndsWith("NyxUninitialize() initializeCount=0\r\n"));

    start();
    EXPECT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(sandbox.readLog(), log);
}

TEST_F(Lifecycle, AnUninitializeTooManyIsNotHeldAgainstTheNextInitialize)
{
    EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
    start();
    EXPECT_TRUE(isInitialized());
    stop();
    EXPECT_FALSE(isInitialized());
}

TEST_F(Lifecycle, ClientIdsAreConsecutiveAndNeverHandedOutTwice)
{
    constexpr std::size_t kEach = 20'000;
    std::vector<ClientId> ids(2 * kEach);
    const auto fill = [&](std::size_t from) {
        for (ClientId& id : std::span(ids).subspan(from, kEach))
            NyxGetClientId(&id);
    };
    std::future<void> half = std::async(std::launch::async, fill, kEach);
    fill(0);
    half.wait();

    std::vector<ClientId> expected(ids.size());
    std::iota(expected.begin(), expected.end(), other + 1);
    std::ranges::sort(ids);
    EXPECT_EQ(ids, expected);
}

TEST_F(Lifecycle, ACallbackCanCountButCannotTearDown)
{
    store(kHid);
    start();
    inCallback = [](const std::string&) {
        EXPECT_EQ(NyxInitialize(), ERROR_SUCCESS);
        EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
        EXPECT_EQ(NyxUninitialize(), ERROR_POSSIBLE_DEADLOCK);
    };

    NyxEnumHids(client, NYX_ALL_TRANSPORT, nullptr, onDevice);
    NyxOpenHid(client, kHid);
    NyxRegisterForReportsHid(client, kHid, onData);
    simulator[kHid].send("button");
    EXPECT_THAT(events.take(), ElementsAre("found 601", "data 601 button"));

    EXPECT_TRUE(isInitialized());
    stop();
    EXPECT_FALSE(isInitialized());
}

TEST_F(Lifecycle, TheTearDownWaitsForACallThatIsUnderWay)
{
    store(kHid);
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    simulator[kHid].hold("open");
    std::future<Status> open = std::async(std::launch::async, NyxOpenHid, client, kHid);
    ASSERT_TRUE(simulator[kHid].waitFor("open"));

    std::future<Status> tearDown = beginTearDown();
    EXPECT_EQ(simulator.counts(Simulator::Usb1).uninitialized, 0);

    simulator[kHid].release();
    EXPECT_EQ(open.get(), ERROR_SUCCESS);
    EXPECT_EQ(tearDown.get(), ERROR_SUCCESS);
    EXPECT_EQ(simulator.counts(Simulator::Usb1).uninitialized, 1);
}

TEST_F(Lifecycle, TheTearDownAsksNoDeviceWhatItWouldHaveToWaitFor)
{
    registry::setLong(kLocalKey + "Settings", "TeojDuration", 3000);
    const SimulatedDevice printer = printAioJob(kEndOfJob);

    // The printer is still printing, and so its end of the job is polled for.
    printer.hold("queryJobsCompleted");
    printer.answer("queryJobsCompleted", "not yet", kAlways);
    EXPECT_EQ(answerAcrossTearDown(printer, "queryJobsCompleted", endAioJob), ERROR_SUCCESS);
    // No other poll. The unlock still goes out, or the device would stay locked to this computer.
    EXPECT_THAT(printer.take(), ElementsAre("aioUnlock", "close print"));
}

TEST_F(Lifecycle, TheTearDownCutsAPauseBeforeTheNextPollShort)
{
    constexpr Milliseconds kInterval = 20'000;
    registry::setLong(kLocalKey + "Settings", "TeojInterval", kInterval);
    registry::switchLogOn();
    const SimulatedDevice printer = printAioJob(kEndOfJob);
    printer.answer("queryJobsCompleted", "not yet", kAlways);
    printer.take();
    std::future<Status> ending = std::async(std::launch::async, endAioJob);
    ASSERT_TRUE(printer.waitFor("queryJobsCompleted"));

    // The pause follows the line that logs the reply at once, so the tear-down begins during it, not before.
    const auto replyLogged = [&] { return contains(sandbox.readLog(), "QueryJobsCompleted response from printer"); };
    const Milliseconds start = GetTickCount();
    while (!replyLogged() && GetTickCount() - start < kLongEnough)
        Sleep(1);
    ASSERT_TRUE(replyLogged());
    EXPECT_EQ(beginTearDown().get(), ERROR_SUCCESS);
    EXPECT_LT(GetTickCount() - start, kInterval / 4);
    EXPECT_EQ(ending.get(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(),
                ElementsAre("endJobVisitor", "endJob JobId=1", "queryJobsCompleted", "aioUnlock", "close print"));
}

TEST_F(Lifecycle, TheTearDownStillEndsTheJobOnTheDevice)
{
    const SimulatedDevice printer = printAioJob("half a page");

    // The job is cut short, and so it is canceled first.
    printer.hold("nulls");
    EXPECT_EQ(answerAcrossTearDown(printer, "nulls", endAioJob), ERROR_SUCCESS);
    // Neither more zeros nor a poll, whose answers nobody would take; but what gives the device back.
    EXPECT_THAT(printer.take(), ElementsAre("endJobVisitor", "endJob JobId=1", "aioUnlock", "close print"));

    // Started again, the library waits for devices again.
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
    EXPECT_EQ(exchange(NyxExchangeBidiPrinter, kAioPrinter, npa::queryAll()).status, ERROR_SUCCESS);
    EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
}

TEST_F(Lifecycle, TheTearDownNeitherSearchesForAPrinterNorAsksItAgain)
{
    store(kAioPrinter);
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    const SimulatedDevice printer = simulator[kAioPrinter];
    printer.hold("cacheVisitor");
    simulator.usb().take();

    // The reply comes once the tear-down has begun, which drops it.
    EXPECT_EQ(answerAcrossTearDown(printer, "cacheVisitor", [] { return getCache(kAioPrinter); }),
              failed(ERROR_TIMEOUT));
    EXPECT_THAT(printer.take(), IsEmpty());
    EXPECT_THAT(simulator.usb().take(), Not(Contains(StartsWith("discoverSpecific"))));
}

TEST_F(Lifecycle, TheTearDownTriesNoPostAgain)
{
    constexpr Status kCannotConnect = 12029;
    store(kObjStoreScanner);
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    const SimulatedDevice scanner = simulator[kObjStoreScanner];
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);

    scanner.hold("post", kCannotConnect);
    const auto post = [] {
        return exchange(NyxExchangeDataScanner, kObjStoreScanner, "<Profile version='1'><Data>body</Data></Profile>");
    };
    EXPECT_EQ(answerAcrossTearDown(scanner, "post", post), failed(ERROR_TIMEOUT));
    EXPECT_THAT(scanner.take(), Not(Contains(StartsWith("post"))));
}

TEST_F(Lifecycle, TheTearDownDoesNotAskAgainWhetherADataConnectionListens)
{
    store(kObjStoreScanner);
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    const SimulatedDevice scanner = simulator[kObjStoreScanner];
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);

    // The first poll finds the connection not yet listening, and the next would find it so.
    scanner.hold("getTcpConnectedStatus", ERROR_NOT_READY);
    const auto hostInfo = [] { return getString(NyxGetJobStringScanner, kObjStoreScanner, NYX_PROPERTY_HOST_INFO); };
    EXPECT_EQ(answerAcrossTearDown(scanner, "getTcpConnectedStatus", hostInfo), failed(ERROR_TIMEOUT));
    EXPECT_THAT(scanner.take(), IsEmpty());
}

TEST_F(Lifecycle, ACallbackThatTheTearDownWaitsForDoesNotWaitForIt)
{
    store(kHid);
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    std::future<Status> tearDown;
    inCallback = [&](const std::string&) {
        tearDown = beginTearDown();
        EXPECT_EQ(NyxInitialize(), ERROR_POSSIBLE_DEADLOCK);
        EXPECT_EQ(NyxUninitialize(), ERROR_POSSIBLE_DEADLOCK);
        EXPECT_EQ(NyxInstall(), ERROR_INVALID_FUNCTION);
    };

    NyxEnumHids(client, NYX_ALL_TRANSPORT, nullptr, onDevice);
    EXPECT_EQ(tearDown.get(), ERROR_SUCCESS);
}

TEST_F(Lifecycle, CallsThatRaceWithStartAndStopAreServedOrRefused)
{
    store(kHid);
    std::atomic<bool> done = false;
    std::future<void> user = std::async(std::launch::async, [&] {
        while (!done)
            EXPECT_THAT(getString(NyxGetStringHid, kHid, NYX_PROPERTY_TRANSPORT),
                        AnyOf(ok("USB1"), failed(ERROR_INVALID_FUNCTION)));
    });
    std::future<void> installer = std::async(std::launch::async, [&] {
        while (!done) {
            EXPECT_EQ(NyxAddTransport("tvdxusb1.dll"), ERROR_SUCCESS);
            SwitchToThread();
        }
    });

    for (int round = 0; round < 20; ++round) {
        start();
        stop();
    }
    done = true;
}

/// The spooler runs in session 0 and clients in sessions of their own, under other users.
class SharedMutexes : public LibraryFixture
{
protected:
    SharedMutexes() { registry::switchLogOn(); }

    static std::string accessListOf(HANDLE object)
    {
        Unique<PSECURITY_DESCRIPTOR, LocalFree> descriptor;
        Unique<char*, LocalFree> text;
        if (GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                            Out(descriptor)) == ERROR_SUCCESS)
            ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor.get(), SDDL_REVISION_1,
                                                                 DACL_SECURITY_INFORMATION, Out(text), nullptr);
        return text ? text.get() : "";
    }
};

TEST_F(SharedMutexes, AreTheComputersAndOpenToEveryone)
{
    const auto enumerate = [] { NyxEnumPrinters(client, NYX_ALL_TRANSPORT, nullptr, onDevice); };
    const struct
    {
        const char* name;
        std::function<void()> use;
    } cases[] = {
        {"Global\\persistenceStoreMutex", enumerate},
        {"Global\\VTLOG_tvdx.log", enumerate},
        {"Global\\printerCacheMutex",
         [] {
             std::uint8_t cache[8];
             std::uint32_t needed = 0;
             NyxGetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_PERSISTED_PRINTER_CACHE, cache, sizeof cache,
                                    &needed);
         }},
        {"Global\\tvdxdiscoveryMutex", [] { NyxDiscovery(client, NYX_TRANSPORT_USB1, ""); }},
    };

    for (const auto& [name, use] : cases) {
        const UniqueHandle mutex(OpenMutexA(SYNCHRONIZE | READ_CONTROL, FALSE, name));
        ASSERT_TRUE(mutex) << name;
        EXPECT_EQ(accessListOf(mutex.get()), "D:(A;;GA;;;WD)") << name;

        // A thread that ends while it holds a mutex leaves it abandoned, and only the next to take it learns that.
        // Tests that run beside this one may take it too, so this waits for their turns to end.
        std::thread([&] { WaitForSingleObject(mutex.get(), INFINITE); }).join();
        use();
        EXPECT_EQ(WaitForSingleObject(mutex.get(), INFINITE), WAIT_OBJECT_0) << name << " was not taken";
        ReleaseMutex(mutex.get());
    }
    events.take();
}

} // namespace
} // namespace tavdex::test
