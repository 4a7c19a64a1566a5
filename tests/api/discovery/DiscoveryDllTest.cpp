#include "devices/DeviceProperties.h"
#include "support/ChildProcess.h"
#include "support/LibraryFixture.h"

#include <winspool.h>
// It leans on the header above.
#include <winsplp.h>

#include <future>

namespace tavdex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;

/// Answers how many devices a process sees that has discovered nothing itself.
const ChildProcess::Role onlooker("onlooker", [](const std::string&) {
    NyxInitialize();
    for (const auto enumerate : {NyxEnumPrinters, NyxEnumScanners, NyxEnumHids, NyxEnumCardReaders})
        enumerate(1, NYX_ALL_TRANSPORT, nullptr, InstalledFixture::onDevice);
    NyxUninitialize();
    return static_cast<int>(InstalledFixture::events.take().size());
});

/// A port monitor's registry, which has only the key "PrinterStore", and at first not even that.
class Monitor
{
public:
    Monitor()
    {
        functions_.fpOpenKey = [](HANDLE root, LPCWSTR name, REGSAM, PHANDLE key, HANDLE spooler) -> LONG {
            return of(spooler).created_ ? of(spooler).open(root, name, key) : ERROR_FILE_NOT_FOUND;
        };
        functions_.fpCreateKey = [](HANDLE root, LPCWSTR name, DWORD, REGSAM, PSECURITY_ATTRIBUTES, PHANDLE key, PDWORD,
                                    HANDLE spooler) {
            of(spooler).created_ = true;
            return of(spooler).open(root, name, key);
        };
        functions_.fpCloseKey = [](HANDLE, HANDLE spooler) -> LONG { return --of(spooler).openKeys_; };
        functions_.fpSetValue = [](HANDLE key, LPCWSTR name, DWORD type, const BYTE* data, DWORD size,
                                   HANDLE spooler) -> LONG {
            EXPECT_EQ(type, REG_SZ);
            (*static_cast<Values*>(key))[toNarrow(name)] = toNarrow({reinterpret_cast<const wchar_t*>(data), size / 2});
            EXPECT_EQ(of(spooler).openKeys_, 1);
            return ERROR_SUCCESS;
        };
        record_.hSpooler = this;
        record_.hckRegistryRoot = reinterpret_cast<HKEYMONITOR>(&functions_);
        record_.pMonitorReg = &functions_;
    }

    ~Monitor() { EXPECT_EQ(openKeys_, 0); }

    Status discover(const char* transport) { return NyxDiscoveryXcv(0, transport, "<Depth>1</Depth>", &record_); }

    using Values = std::map<std::string, std::string>;
    Values printers;

private:
    static Monitor& of(HANDLE spooler) { return *static_cast<Monitor*>(spooler); }

    LONG open(HANDLE root, LPCWSTR name, PHANDLE key)
    {
        EXPECT_EQ(root, record_.hckRegistryRoot);
        EXPECT_STREQ(name, L"PrinterStore");
        ++openKeys_;
        *key = &printers;
        return ERROR_SUCCESS;
    }

    MONITORREG functions_{};
    MONITORINIT record_{};
    bool created_ = false;
    int openKeys_ = 0;
};

/// A device as a transport reports it, on the port "Hall_7". Its product id tells two reports of it apart.
std::string deviceOn(const char* transport, DeviceHandle handle, const char* family = NYX_FAMILY_KEL_HID,
                     std::uint32_t pid = 1)
{
    const Machine machine{transport, "Hall_7", "Model", pid, ""};
    return describe({handle, family, machine});
}

/// The report with an attribute in the opening tag of that element.
std::string withAttribute(std::string report, const char* name)
{
    const std::string plain = compose('<', name, '>');
    return report.replace(report.find(plain), plain.size(), compose('<', name, " kind=\"x\">"));
}

const char* storeOf(const std::string& device)
{
    const std::string family(findXmlElement(device, "Device").value_or(""));
    if (contains(family, "Printer"))
        return "PrinterStore";
    return contains(family, "Hid") ? "HidStore" : "CardReaderStore";
}

/// The window to which the library announces a stored printer of the RUV3 transport, on this thread.
class EnumeratorWindow : NonCopyable
{
public:
    EnumeratorWindow()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = kName;
        EXPECT_TRUE(RegisterClassA(&windowClass));
        window_ = CreateWindowA(kName, kName, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(window_);
    }

    ~EnumeratorWindow()
    {
        DestroyWindow(window_);
        UnregisterClassA(kName, nullptr);
    }

    /// "MESSAGE WPARAM LPARAM" of those posted since the last call.
    Lines take() const
    {
        Lines messages;
        for (MSG message; PeekMessageA(&message, window_, WM_USER, WM_APP, PM_REMOVE);)
            messages.push_back(compose(message.message, ' ', message.wParam, ' ', message.lParam));
        return messages;
    }

private:
    static constexpr char kName[] = "tvdx_enumeratorWindow";
    HWND window_ = nullptr;
};

class DiscoveryDllTest : public InstalledFixture
{
protected:
    DiscoveryDllTest() { registry::switchLogOn(); }

    void SetUp() override
    {
        start();
        ASSERT_EQ(NyxRegisterForSystemNotifications(client, NYX_CATEGORY_DISCOVERY, onNotification), ERROR_SUCCESS);
    }

    std::string announcement(DeviceHandle handle) const
    {
        return compose("notification ", handle, " 3 1 ", simulator[handle].properties());
    }

    Lines usbAnnouncements() const
    {
        return {announcement(kAioPrinter), announcement(kEscScanner), announcement(kHid), announcement(kCardReader),
                announcement(kPlainLaser)};
    }

    /// Returns once the transport holds the discovery.
    template <class Discover>
    std::future<Status> holdDiscovery(Discover discover)
    {
        simulator.usb().take();
        simulator.usb().hold("discover");
        auto discovery = std::async(std::launch::async, discover);
        EXPECT_TRUE(simulator.usb().waitFor("discover"));
        return discovery;
    }

    static Status discoverUsb() { return NyxDiscovery(client, NYX_TRANSPORT_USB1, nullptr); }

    /// An open that fails has the transport look for that one device.
    void findHidAgain()
    {
        store(kHid);
        simulator[kHid].setProperties(simulator[kHid].properties() + "<Moved>1</Moved>");
        simulator[kHid].fail("open", ERROR_DEVICE_NOT_CONNECTED);
        ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
        ASSERT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
    }
};

TEST_F(DiscoveryDllTest, AnnouncesAndStoresDevicesForEveryProcessToEnumerate)
{
    simulator.add({900, "Toaster", kNetworkMachine});
    ASSERT_EQ(NyxDiscovery(client, NYX_ALL_TRANSPORT, "<Depth>1</Depth>"), ERROR_SUCCESS);

    Lines expected;
    for (const CatalogEntry& device : kCatalog)
        expected.push_back(announcement(device.handle));
    expected.push_back(announcement(900));
    EXPECT_EQ(events.take(), expected);
    EXPECT_THAT(simulator.network().take(), ElementsAre("initialize", "discover <Depth>1</Depth>"));

    EXPECT_EQ(registry::storedDevice("HidStore", kHid), simulator[kHid].properties());
    EXPECT_EQ(NyxEnumPrinters(client, NYX_ALL_TRANSPORT, nullptr, onDevice), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre("found 101", "found 102", "found 20001"));
    EXPECT_EQ(ChildProcess(onlooker).wait(), std::size(kCatalog));

    ASSERT_EQ(NyxUnregisterForSystemNotifications(client), ERROR_SUCCESS);
    ASSERT_EQ(discoverUsb(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), IsEmpty());
}

TEST_F(DiscoveryDllTest, IgnoresAReportWithoutAHandleOrOfAnotherTransport)
{
    store(kNpaLaser);
    std::string elsewhere = simulator[kNpaLaser].properties();
    setXmlElement(elsewhere, "Address", "192.0.2.77");
    simulator[kPlainLaser].setProperties(elsewhere);
    std::string nameless = simulator[kHid].properties();
    setXmlElement(nameless, "Handle", "0");
    simulator[kHid].setProperties(nameless);

    ASSERT_EQ(discoverUsb(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(),
                ElementsAre(announcement(kAioPrinter), announcement(kEscScanner), announcement(kCardReader)));
    EXPECT_EQ(registry::storedDevice("PrinterStore", kNpaLaser), simulator[kNpaLaser].properties());
    EXPECT_EQ(registry::storedDevice("HidStore", 0), std::nullopt);
    EXPECT_THAT(sandbox.readLog(), HasSubstr("ignored a report of handle=0 transport=USB1 from USB1"));
    EXPECT_THAT(sandbox.readLog(), HasSubstr("ignored a report of handle=20001 transport=IPv4 from USB1"));
}

TEST_F(DiscoveryDllTest, ATransportWithAModuleOwnsTheDevicesStoredUnderItsName)
{
    const std::map<std::string, SimulatedDevice> reporters{
        {NYX_TRANSPORT_USB1, simulator.add({5000, NYX_FAMILY_KEL_HID, kPlainLaserMachine})},
        {NYX_TRANSPORT_IPV4, simulator.add({5999, NYX_FAMILY_KEL_HID, kNetworkMachine})}};
    constexpr const char* usb = NYX_TRANSPORT_USB1;
    constexpr const char* ip = NYX_TRANSPORT_IPV4;
    constexpr const char* ruv3 = NYX_TRANSPORT_RUV3;
    constexpr const char* printer = NYX_FAMILY_KEL_PRINTER;
    constexpr const char* reader = NYX_FAMILY_KEL_CARD_READER;
    constexpr const char* hid = NYX_FAMILY_KEL_HID;
    struct Case
    {
        const char* discoverer;
        std::string stored;
        std::string report;
        bool taken;
    };
    const Case cases[] = {
        // A transport without a module is anyone's to report, also over what is stored under such a one.
        {ip, "", deviceOn(ruv3, 5001, printer), true},
        {ip, "", deviceOn(ruv3, 5002, reader), true},
        {ip, "", deviceOn(NYX_TRANSPORT_PAR1, 5003), true},
        {usb, deviceOn(ruv3, 5004, hid, 1), deviceOn(ruv3, 5004, hid, 2), true},
        {usb, deviceOn(NYX_TRANSPORT_RUV1, 5005, hid, 1), deviceOn(usb, 5005, hid, 2), true},
        // One with a module owns what is stored under its name, in the store of the report's kind.
        {usb, deviceOn(ip, 5006, hid, 1), deviceOn(usb, 5006, hid, 2), false},
        {usb, deviceOn(ip, 5007, printer, 1), deviceOn(ruv3, 5007, printer, 2), false},
        {ip, deviceOn(ip, 5008, printer, 1), deviceOn(ruv3, 5008, printer, 2), true},
        {ip, deviceOn(ip, 5009, hid, 1), deviceOn(usb, 5009, hid, 2), false},
        {ip, deviceOn(usb, 5010, reader, 1), deviceOn(ip, 5010, reader, 2), false},
        {ip, deviceOn(usb, 5011, hid, 1), deviceOn(ip, 5011, printer, 2), true},
        // A name that is none, or a report that names its device twice in any form.
        {usb, "", deviceOn("", 5012), false},
        {usb, "", deviceOn("RUV3<Transport/>", 5013), false},
        {usb, "", deviceOn(usb, 5014) + "<Transport>IPv4</Transport>", false},
        {usb, "", deviceOn(usb, 5015) + "<Transport >IPv4</Transport >", false},
        {usb, "", deviceOn(usb, 5016) + "<Handle>0</Handle>", false},
        {usb, "", deviceOn(usb, 5017) + "<Handle/>", false},
        {usb, "", deviceOn(usb, 5018) + "<Device>KelPrinter</Device>", false},
        {usb, "", withAttribute(deviceOn(usb, 5019), "Transport") + "<Transport>IPv4</Transport>", false},
        // Once is once, also with attributes, which every reader takes.
        {usb, "", withAttribute(withAttribute(deviceOn(usb, 5020), "Transport"), "Handle"), true},
    };

    for (const Case& test : cases) {
        const DeviceHandle handle = handleOf(test.report);
        if (!test.stored.empty())
            registry::storeDevice(storeOf(test.stored), test.stored);
        reporters.at(test.discoverer).setProperties(test.report);
        ASSERT_EQ(NyxDiscovery(client, test.discoverer, nullptr), ERROR_SUCCESS);

        const std::string announced = compose("notification ", handle, " 3 1 ", test.report);
        EXPECT_EQ(std::ranges::count(events.take(), announced), test.taken ? 1 : 0) << test.report;
        const bool sameStore = !test.stored.empty() && storeOf(test.stored) == std::string(storeOf(test.report));
        const std::optional<std::string> before = sameStore ? std::optional(test.stored) : std::nullopt;
        EXPECT_EQ(registry::storedDevice(storeOf(test.report), handle), test.taken ? test.report : before)
            << test.report;
        EXPECT_EQ(contains(sandbox.readLog(), compose("ignored a report of handle=", handle, ' ')), !test.taken)
            << test.report;
    }
}

TEST_F(DiscoveryDllTest, ARuv3PrinterFromTheNetworkKeepsItsStoredPortAndIsAnnouncedToTheEnumeratorWindow)
{
    const EnumeratorWindow window;
    const Machine portless{NYX_TRANSPORT_RUV3, "", "Model", 1, ""};
    registry::storeDevice("PrinterStore", deviceOn(NYX_TRANSPORT_RUV3, 5100, NYX_FAMILY_KEL_PRINTER));
    simulator.add({5100, NYX_FAMILY_KEL_PRINTER, portless});

    ASSERT_EQ(NyxDiscovery(client, NYX_TRANSPORT_IPV4, nullptr), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), Contains(announcement(5100)));
    EXPECT_EQ(getString(NyxGetStringPrinter, 5100, NYX_PROPERTY_PORTNAME), ok("Hall_7"));
    // Tests that run beside this one may announce printers of their own to a window of that name.
    EXPECT_EQ(std::ranges::count(window.take(), "1124 0 5100"), 1);
}

TEST_F(DiscoveryDllTest, AHandleThatAnotherTransportStoresWhileItsReportIsAnnouncedStaysItsOwn)
{
    static std::string claimed;
    claimed = deviceOn(NYX_TRANSPORT_IPV4, 5300);
    // As another process's search may store it while the clients of this one are told of the report.
    const NyxNotificationCallback storeFirst = [](NyxHandle handle, uint32_t, uint32_t, const uint8_t*, uint32_t,
                                                  NyxClientId) {
        if (handle == 5300)
            registry::storeDevice("HidStore", claimed);
    };
    ASSERT_EQ(NyxRegisterForSystemNotifications(other, NYX_CATEGORY_DISCOVERY, storeFirst), ERROR_SUCCESS);
    simulator.add({5300, NYX_FAMILY_KEL_HID, kPlainLaserMachine});

    ASSERT_EQ(NyxDiscovery(client, NYX_TRANSPORT_USB1, nullptr), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), Contains(announcement(5300)));
    EXPECT_EQ(registry::storedDevice("HidStore", 5300), claimed);
    EXPECT_THAT(sandbox.readLog(), HasSubstr("ignored a report of handle=5300 transport=USB1 from USB1: the handle was "
                                             "stored for IPv4 as it was announced"));
}

TEST_F(DiscoveryDllTest, SeveralTransportsAnswerWithTheLastOnesStatus)
{
    for (const auto call : {NyxDiscovery, NyxCancelDiscovery}) {
        const char* operation = call == NyxDiscovery ? "discover" : "cancelDiscovery";
        simulator.usb().fail(operation, ERROR_GEN_FAILURE);
        EXPECT_EQ(call(client, NYX_ALL_TRANSPORT, nullptr), ERROR_SUCCESS);
        simulator.network().fail(operation, ERROR_TIMEOUT);
        EXPECT_EQ(call(client, NYX_ALL_TRANSPORT, nullptr), ERROR_TIMEOUT);
    }
    EXPECT_THAT(sandbox.readLog(), HasSubstr("NyxDiscovery() DiscoveryManager.discover(USB1) error=31"));
    EXPECT_THAT(sandbox.readLog(), HasSubstr("NyxCancelDiscovery() DiscoveryManager.cancelDiscover(USB1) error=31"));

    EXPECT_EQ(NyxDiscovery(client, "None", ""), ERROR_SUCCESS);
    EXPECT_EQ(NyxCancelDiscovery(client, "None", ""), ERROR_INVALID_FUNCTION);
}

TEST_F(DiscoveryDllTest, APrinterFoundAgainKeepsWhatAClientSetWhateverItsReportHolds)
{
    ASSERT_EQ(discoverUsb(), ERROR_SUCCESS);
    ASSERT_EQ(NyxSetStringPrinter(client, kAioPrinter, NYX_PROPERTY_PORTNAME, "Hall"), ERROR_SUCCESS);
    ASSERT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB, 1), ERROR_SUCCESS);

    const SimulatedDevice printer = simulator[kAioPrinter];
    printer.setProperties(printer.properties() +
                          "<Portname>USB009</Portname><TrueEndOfJob>0</TrueEndOfJob><TrueEndOfJob>0</TrueEndOfJob>");
    ASSERT_EQ(discoverUsb(), ERROR_SUCCESS);

    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME), ok("Hall"));
    std::uint32_t trueEndOfJob = 0;
    EXPECT_EQ(NyxGetLongPrinter(client, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB, &trueEndOfJob), ERROR_SUCCESS);
    EXPECT_EQ(trueEndOfJob, 1);
}

TEST_F(DiscoveryDllTest, HoldsTheComputersMutexUntilACancelEndsIt)
{
    auto discovery = holdDiscovery(discoverUsb);
    const UniqueHandle mutex(OpenMutexA(SYNCHRONIZE, FALSE, "Global\\tvdxdiscoveryMutex"));
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_TIMEOUT);

    EXPECT_EQ(NyxCancelDiscovery(other, NYX_LOCAL_TRANSPORT, ""), ERROR_SUCCESS);
    EXPECT_EQ(discovery.get(), ERROR_CANCELLED);
    EXPECT_THAT(events.take(), IsEmpty());
}

TEST_F(DiscoveryDllTest, SearchesThatOverlapAnnounceEachReportOnce)
{
    auto discovery = holdDiscovery(discoverUsb);
    findHidAgain();
    EXPECT_THAT(events.take(), ElementsAre(announcement(kHid)));

    simulator.usb().release();
    EXPECT_EQ(discovery.get(), ERROR_SUCCESS);
    EXPECT_EQ(events.take(), usbAnnouncements());
}

TEST_F(DiscoveryDllTest, ACallbackCannotRepeatTheSearchThatCalledIt)
{
    std::vector<Status> statuses;
    inCallback = [&](const std::string& line) {
        if (!line.starts_with("notification 601 "))
            return;
        statuses.push_back(discoverUsb());
        statuses.push_back(NyxEnumWindowsPrinters(client, NYX_ALL_TRANSPORT, nullptr, onWindowsDevice));
        statuses.push_back(NyxDiscovery(client, NYX_TRANSPORT_IPV4, ""));
    };
    EXPECT_EQ(discoverUsb(), ERROR_SUCCESS);
    EXPECT_THAT(statuses, ElementsAre(ERROR_POSSIBLE_DEADLOCK, ERROR_SUCCESS, ERROR_SUCCESS));
    EXPECT_EQ(events.take().size(), std::size(kCatalog));

    simulator[kHid].fail("open", ERROR_DEVICE_NOT_CONNECTED, kAlways);
    inCallback = [](const std::string&) { EXPECT_NE(NyxOpenHid(other, kHid), ERROR_SUCCESS); };
    EXPECT_NE(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre(announcement(kHid)));
}

TEST_F(DiscoveryDllTest, ACallbackDoesNotWaitForADiscoveryThatWaitsForIt)
{
    auto discovery = holdDiscovery(discoverUsb);
    std::vector<Status> statuses;
    inCallback = [&](const std::string&) {
        if (!statuses.empty())
            return;
        statuses.push_back(NyxDiscovery(client, NYX_TRANSPORT_IPV4, ""));
        statuses.push_back(NyxEnumWindowsHids(client, NYX_ALL_TRANSPORT, nullptr, onWindowsDevice));
        statuses.push_back(NyxRegisterForReportsHids(client, onData));
    };
    findHidAgain();
    EXPECT_THAT(statuses, ElementsAre(ERROR_POSSIBLE_DEADLOCK, ERROR_SUCCESS, ERROR_SUCCESS));

    simulator.usb().release();
    EXPECT_EQ(discovery.get(), ERROR_SUCCESS);
    stop();
}

TEST_F(DiscoveryDllTest, DefaultsAreTheTransportsOwn)
{
    char buffer[16];
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxSetDiscoveryDefaults(client, NYX_TRANSPORT_IPV4, "<A>1</A>"), ERROR_SUCCESS);
    ASSERT_EQ(NyxGetDiscoveryDefaults(client, NYX_TRANSPORT_IPV4, buffer, sizeof buffer, &needed), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "<A>1</A>");

    EXPECT_EQ(NyxSetDiscoveryDefaults(client, "None", "<A>1</A>"), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(NyxGetDiscoveryDefaults(client, "None", buffer, sizeof buffer, &needed), ERROR_INVALID_FUNCTION);
    EXPECT_THAT(sandbox.readLog(), Not(HasSubstr("None default=3c")));
}

TEST_F(DiscoveryDllTest, ThePortMonitorGetsThePrintersOfEveryTransportAndNothingIsStored)
{
    Monitor monitor;
    simulator.add({0, NYX_FAMILY_ORV_PRINTER, kNetworkMachine});
    ASSERT_EQ(monitor.discover(NYX_ALL_TRANSPORT), ERROR_SUCCESS);

    EXPECT_THAT(monitor.printers, ElementsAre(Key("101"), Key("102"), Key("20001")));
    EXPECT_EQ(monitor.printers["20001"], simulator[kNpaLaser].properties());
    EXPECT_TRUE(simulator.usb().waitFor("discover <Depth>1</Depth><NOPERSIST>1</NOPERSIST>"));
    EXPECT_EQ(events.take().size(), std::size(kCatalog));
    // Not even made to be stored: a device's making is not free of effects.
    EXPECT_THAT(sandbox.readLog(), Not(HasSubstr("Factory::doMakeDevice()")));
    EXPECT_EQ(ChildProcess(onlooker).wait(), 0);
}

TEST_F(DiscoveryDllTest, ThePortMonitorGetsOnlyWhatTheDiscovererMayReport)
{
    Monitor monitor;
    store(kAioPrinter);
    std::string taken = simulator[kAioPrinter].properties();
    setXmlElement(taken, "Transport", NYX_TRANSPORT_IPV4);
    simulator.add({5200, NYX_FAMILY_KEL_PRINTER, kNetworkMachine}).setProperties(taken);
    simulator.add({5201, NYX_FAMILY_KEL_PRINTER, kNetworkMachine})
        .setProperties(deviceOn(NYX_TRANSPORT_RUV3, 5201, NYX_FAMILY_KEL_PRINTER));

    ASSERT_EQ(monitor.discover(NYX_TRANSPORT_IPV4), ERROR_SUCCESS);
    EXPECT_THAT(monitor.printers, ElementsAre(Key("20001"), Key("5201")));
}

TEST_F(DiscoveryDllTest, ThePortMonitorGetsNothingThatAnotherCallFound)
{
    Monitor monitor;
    ASSERT_EQ(NyxDiscovery(client, NYX_TRANSPORT_USB1, "<NOPERSIST>0</NOPERSIST>"), ERROR_SUCCESS);
    simulator.network().fail("discover", ERROR_TIMEOUT);
    EXPECT_EQ(monitor.discover(NYX_NETWORK_TRANSPORT), ERROR_TIMEOUT);
    EXPECT_THAT(monitor.printers, IsEmpty());

    auto discovery = holdDiscovery([&] { return monitor.discover(NYX_TRANSPORT_USB1); });
    findHidAgain();
    EXPECT_EQ(registry::storedDevice("HidStore", kHid), simulator[kHid].properties());
    simulator.usb().release();
    EXPECT_EQ(discovery.get(), ERROR_SUCCESS);
    EXPECT_THAT(monitor.printers, ElementsAre(Key("101"), Key("102")));
    EXPECT_EQ(ChildProcess(onlooker).wait(), 1);
}

} // namespace
} // namespace tavdex::test
