// The library as a guest: a process that lives for months loads it, uses it and frees it, again and again.

#include "api/callbacks/SystemNotificationManager.h"
#include "netdiscovery/Network.h"
#include "plugins/HostIdentity.h"
#include "support/Footprint.h"
#include "support/Journal.h"
#include "support/Sandbox.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <thread>

namespace tavdex::test {
namespace {

constexpr int kRounds = 200;
/// A probe of the network and a scan profile have pauses built in, so not every round has them.
constexpr int kRoundsPerSlowOne = 50;

constexpr const char* kDlls[] = {"tvdxcore.dll", "tvdxusb1.dll", "tvdx_ip1.dll", "tvdxinpa.dll",
                                 "tvdxiobj.dll", "tvdxiesc.dll", "zqsm.dll"};

#define NYX(name) findExport<decltype(name)>(library_.get(), #name)

/// Has a callback tell the test of the first of a flood.
class FirstReport
{
public:
    static void onData(ClientId, DeviceHandle, const std::uint8_t*, std::uint32_t) { SetEvent(event_.get()); }
    static bool reset() { return ResetEvent(event_.get()); }
    static bool wait() { return WaitForSingleObject(event_.get(), kLongEnough) == WAIT_OBJECT_0; }

private:
    static inline const UniqueHandle event_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

/// The library from its load and start to its stop and unload.
class Stay : NonCopyable
{
public:
    Stay()
    {
        EXPECT_EQ(NYX(NyxInitialize)(), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxGetClientId)(&client_), ERROR_SUCCESS);
    }

    ~Stay()
    {
        EXPECT_EQ(NYX(NyxUninitialize)(), ERROR_SUCCESS);
        library_.reset();
        for (const char* dll : kDlls)
            EXPECT_EQ(GetModuleHandleA(dll), nullptr) << dll;
    }

    void discover()
    {
        const NyxNotificationCallback ignore = [](auto...) {};
        EXPECT_EQ(NYX(NyxRegisterForSystemNotifications)(client_, NYX_CATEGORY_DISCOVERY, ignore), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxDiscovery)(client_, NYX_ALL_TRANSPORT, ""), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxUnregisterForSystemNotifications)(client_), ERROR_SUCCESS);
    }

    void probeNetwork()
    {
        const std::string parameters =
            makeXmlElement("DiscoveryMethod", "hcpDiscoverer") + makeXmlElement("Address", kTwainDevice);
        EXPECT_EQ(NYX(NyxDiscovery)(client_, NYX_TRANSPORT_IPV4, parameters.c_str()), ERROR_SUCCESS);
    }

    void beginJob(DeviceHandle printer)
    {
        EXPECT_EQ(NYX(NyxOpenPrinter)(client_, printer), ERROR_SUCCESS);
        exchange(NYX(NyxExchangeBidiPrinter), printer, npa::packet(0x0700, "ping"));
        EXPECT_EQ(NYX(NyxStartJobPrinter)(client_, printer, 7, "Queue", "pc", "letter", "user"), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxWritePrinter)(client_, printer, asBytes(kEndOfJob).data(), kEndOfJob.size(), &size_), 0);
    }

    void print(DeviceHandle printer)
    {
        beginJob(printer);
        EXPECT_EQ(NYX(NyxEndJobPrinter)(client_, printer), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxClosePrinter)(client_, printer), ERROR_SUCCESS);
    }

    void useScanners()
    {
        for (const DeviceHandle scanner : {kEscScanner, kObjStoreScanner}) {
            EXPECT_EQ(NYX(NyxOpenScanner)(client_, scanner), ERROR_SUCCESS);
            exchange(NYX(NyxExchangeDataScanner), scanner, "ping");
            EXPECT_EQ(NYX(NyxStartJobScanner)(client_, scanner, ""), ERROR_SUCCESS);
            EXPECT_EQ(NYX(NyxCloseScanner)(client_, scanner), ERROR_SUCCESS);
        }
    }

    /// This takes the XML parser and the host's identity.
    void postScanProfile()
    {
        const char* const profile = "<Profile version='1'><Data>body</Data></Profile>";
        EXPECT_EQ(NYX(NyxOpenScanner)(client_, kObjStoreScanner), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxSetStringScanner)(client_, kObjStoreScanner, NYX_PROPERTY_SET_SCAN_PROFILE, profile), 0);
        EXPECT_EQ(NYX(NyxCloseScanner)(client_, kObjStoreScanner), ERROR_SUCCESS);
    }

    void useCardReader()
    {
        EXPECT_EQ(NYX(NyxRegisterForReportsCardReader)(client_, [](const char*) {}), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxOpenCardReader)(client_, kCardReader), ERROR_SUCCESS);
        exchange(NYX(NyxExchangeBidiCardReader), kCardReader, "ping");
        EXPECT_EQ(NYX(NyxCloseCardReader)(client_, kCardReader), ERROR_SUCCESS);
    }

    /// The status comes from an exception, which the library throws and catches on the calling thread.
    void provokeException() { EXPECT_EQ(NYX(NyxAddTransport)("absent.dll"), ERROR_MOD_NOT_FOUND); }

    /// The HID is left to the library, and goes on reporting for as long as anybody listens.
    void startFloodOfReports()
    {
        const Simulator simulator(Recording::Everything);
        const SimulatedDevice hid = simulator[kHid];
        EXPECT_EQ(NYX(NyxRegisterForReportsHids)(client_, FirstReport::onData), ERROR_SUCCESS);
        EXPECT_TRUE(hid.waitFor("open alert"));
        // Waits behind that open, until the HID is ready.
        EXPECT_EQ(NYX(NyxOpenHid)(client_, kHid), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxCloseHid)(client_, kHid), ERROR_SUCCESS);

        FirstReport::reset();
        hid.inBackground().send(kButtonReport, kAlways);
        EXPECT_TRUE(FirstReport::wait());
    }

    void leaveHidOpenAndReporting()
    {
        EXPECT_EQ(NYX(NyxOpenHid)(client_, kNetworkHid), ERROR_SUCCESS);
        EXPECT_EQ(NYX(NyxRegisterForReportsHid)(client_, kNetworkHid, FirstReport::onData), ERROR_SUCCESS);
        FirstReport::reset();
        Simulator()[kNetworkHid].inBackground().send(kButtonReport, kAlways);
        EXPECT_TRUE(FirstReport::wait());
    }

private:
    void exchange(decltype(NyxExchangeBidiPrinter)* send, DeviceHandle handle, const std::string& request)
    {
        std::uint8_t reply[64];
        EXPECT_EQ(send(client_, handle, asBytes(request).data(), request.size(), reply, sizeof reply, &size_), 0);
    }

    UniqueModule library_{LoadLibraryA("tvdxcore.dll")};
    ClientId client_ = 0;
    std::uint32_t size_ = 0;
};

class UnloadTest : public testing::Test
{
protected:
    UnloadTest() { registry::offerCardReports(); }

    /// Round 0 is for what Windows itself sets up on first use. The others together may leave `bytesKept`.
    static void expectNoGrowth(int rounds, std::optional<std::size_t> bytesKept, const std::function<void(int)>& round)
    {
        round(0);
        const Footprint before = Footprint::measure();
        for (int number = 1; number <= rounds && !HasFailure(); ++number)
            round(number);
        const Footprint after = Footprint::measure();

        std::printf("before: %s\nafter:  %s\n", testing::PrintToString(before).c_str(),
                    testing::PrintToString(after).c_str());
        EXPECT_LE(after.threads, before.threads);
        EXPECT_LE(after.handles, before.handles);
        EXPECT_LE(after.tlsIndexes, before.tlsIndexes);
        if (bytesKept) {
            EXPECT_LE(after.heapBytes, before.heapBytes + *bytesKept);
        }
    }

private:
    Sandbox sandbox_;
    /// Parts of Windows stay, as in any real host: Wine's spooler client loses a handle each time it is loaded.
    const UniqueModule windows_[4]{UniqueModule(LoadLibraryA("winspool.drv")), UniqueModule(LoadLibraryA("ole32.dll")),
                                   UniqueModule(LoadLibraryA("oleaut32.dll")),
                                   UniqueModule(LoadLibraryA("crypt32.dll"))};
};

TEST_F(UnloadTest, RoundsOfWorkLeaveNothingBehindThoughReportsStillArrive)
{
    // These are meant to live as long as the process, and each load that uses them makes its own.
    constexpr std::size_t kBytesKept = kRounds * sizeof(SystemNotificationManager) +
                                       kRounds / kRoundsPerSlowOne * (sizeof(NetBiosLibrary) + sizeof(IpHelperLibrary));

    expectNoGrowth(kRounds, kBytesKept, [](int round) {
        Stay stay;
        stay.discover();
        if (round % kRoundsPerSlowOne == 0) {
            stay.probeNetwork();
            stay.postScanProfile();
        }
        stay.print(kAioPrinter);
        stay.print(kNpaLaser);
        stay.useScanners();
        stay.useCardReader();
        stay.provokeException();
        stay.startFloodOfReports();
    });
}

TEST_F(UnloadTest, DevicesThatAreLeftOpenKeepNothingButTheirMemory)
{
    expectNoGrowth(10, std::nullopt, [](int) {
        Stay stay;
        stay.discover();
        stay.beginJob(kAioPrinter);
        stay.beginJob(kNpaLaser);
        stay.leaveHidOpenAndReporting();
    });
}

TEST_F(UnloadTest, AThreadThatMetAnExceptionMayOutliveTheLibrary)
{
    expectNoGrowth(10, 0, [](int) {
        Journal steps;
        std::jthread thread;
        // Awaited on its handle: pthread calls that meet the thread on its way out leave the runtime an event for good.
        HANDLE running = nullptr;
        {
            Stay stay;
            thread = std::jthread([&] {
                stay.provokeException();
                steps.add("thrown");
                EXPECT_TRUE(steps.waitFor("unloaded"));
            });
            EXPECT_TRUE(steps.waitFor("thrown"));
            running = pthread_gethandle(thread.native_handle());
        }
        steps.add("unloaded");
        EXPECT_EQ(WaitForSingleObject(running, kLongEnough), WAIT_OBJECT_0);
    });
}

} // namespace
} // namespace tavdex::test
