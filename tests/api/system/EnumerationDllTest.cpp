#include "support/LibraryFixture.h"
#include "support/SpoolerPrinter.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EnumerationDllTest : public InstalledFixture
{
protected:
    EnumerationDllTest() { registry::switchLogOn(); }

    void SetUp() override { start(); }

    /// What the callback got, one device after the other.
    template <class Callback>
    static std::string list(Status (*enumerate)(ClientId, const char*, const char*, Callback), const char* transport,
                            const char* filter = nullptr)
    {
        if constexpr (std::is_same_v<Callback, NyxEnumCallback>)
            EXPECT_EQ(enumerate(client, transport, filter, onDevice), ERROR_SUCCESS);
        else
            EXPECT_EQ(enumerate(client, transport, filter, onWindowsDevice), ERROR_SUCCESS);

        std::string devices;
        for (const std::string& line : events.take())
            devices += (devices.empty() ? "" : ", ") + line.substr(line.find(' ') + 1);
        return devices;
    }

    static void storePrinter(DeviceHandle handle, const std::string& properties)
    {
        registry::storeDevice("PrinterStore", compose("<Handle>", handle, "</Handle>", properties));
    }
};

TEST_F(EnumerationDllTest, ListsTheStoredDevicesOfTheTransportsThatAreAskedFor)
{
    EXPECT_EQ(list(NyxEnumPrinters, NYX_ALL_TRANSPORT), "");

    storeCatalog();
    storePrinter(7, "<Transport>RUV3</Transport>");
    storePrinter(8, "<Transport>usb1</Transport>");
    storePrinter(9, "");
    registry::setText(kSharedKey + "PrinterStore", "10", "<Transport>USB1</Transport>");

    EXPECT_EQ(list(NyxEnumPrinters, NYX_ALL_TRANSPORT), "101, 102, 20001");
    EXPECT_EQ(list(NyxEnumPrinters, NYX_NETWORK_TRANSPORT), "20001");
    EXPECT_EQ(list(NyxEnumPrinters, NYX_TRANSPORT_RUV3), "7");
    EXPECT_EQ(list(NyxEnumScanners, NYX_LOCAL_TRANSPORT), "501");
    EXPECT_EQ(list(NyxEnumScanners, NYX_ALL_TRANSPORT, "<TcpPort>9100</TcpPort>"), "20401");
    EXPECT_EQ(list(NyxEnumHids, NYX_TRANSPORT_USB1, "<Filter>is not read</Filter>"), "601");
    EXPECT_EQ(list(NyxEnumCardReaders, NYX_ALL_TRANSPORT, "<Filter>is not read</Filter>"), "701");
}

TEST_F(EnumerationDllTest, AFilterMustMatchInEveryElement)
{
    storePrinter(1, "<Transport>IPv4</Transport><Room>A</Room><Floor>2</Floor>");
    storePrinter(2, "<Transport>IPv4</Transport><Room>a</Room>");
    storePrinter(3, "<Transport>IPv4</Transport><Ipv6Addresses>FE80::1;fe80::2;</Ipv6Addresses>");

    const std::pair<const char*, const char*> cases[] = {
        {"", "1, 2, 3"},
        {"<Room>a</Room>", "1, 2"},
        {"<Room>a</Room><Floor>2</Floor>", "1"},
        {"<Room>b</Room><Floor>2</Floor>", ""},
        {"<Floor></Floor>", "2, 3"},
        {"<Address>fe80::1</Address>", "3"},
        {"<Address>fe80::2</Address>", ""},
        {"<Address>FE80:</Address>", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(list(NyxEnumPrinters, NYX_TRANSPORT_IPV4, filter), expected) << filter;
}

TEST_F(EnumerationDllTest, ACallbackMayChangeTheStoreThatIsBeingListed)
{
    storeCatalog();
    inCallback = [](const std::string& line) {
        EXPECT_EQ(NyxDeletePrinter(client, parseDecimal(line.substr(line.find(' ')))), ERROR_SUCCESS);
    };
    EXPECT_EQ(list(NyxEnumPrinters, NYX_ALL_TRANSPORT), "101, 102, 20001");
    EXPECT_EQ(list(NyxEnumPrinters, NYX_ALL_TRANSPORT), "");
}

TEST_F(EnumerationDllTest, APortNameIsTakenOnlyInItsOwnLetterCase)
{
    storePrinter(1, "<Portname>Office</Portname>");
    EXPECT_EQ(NyxValidatePortName(client, "Office"), ERROR_DUP_NAME);
    EXPECT_EQ(NyxValidatePortName(client, "office"), ERROR_SUCCESS);
}

TEST_F(EnumerationDllTest, AnUnknownNameIsLookedUpAgainAfterOneLocalDiscovery)
{
    DeviceHandle handle = 0;
    EXPECT_EQ(NyxEnumSpecificCardReader(client, kAioMachine.port, &handle), ERROR_UNKNOWN_PORT);
    EXPECT_THAT(simulator.usb().take(), IsEmpty());

    EXPECT_EQ(NyxEnumSpecificHid(client, kAioMachine.port, &handle), ERROR_SUCCESS);
    EXPECT_EQ(handle, kHid);
    EXPECT_EQ(NyxEnumSpecificScanner(client, kAioMachine.port, &handle), ERROR_SUCCESS);
    EXPECT_EQ(handle, kEscScanner);
    EXPECT_THAT(simulator.usb().take(), ElementsAre("initialize", "discover"));
    EXPECT_THAT(sandbox.readLog(), HasSubstr(" NyxEnumSpecificHid() rc=1796, performing local discovery"));

    simulator.usb().fail("discover", ERROR_GEN_FAILURE);
    EXPECT_EQ(NyxEnumSpecificPrinter(client, kNetworkMachine.port, &handle), ERROR_UNKNOWN_PORT);
    EXPECT_THAT(simulator.usb().take(), ElementsAre("discover"));
    EXPECT_THAT(simulator.network().take(), IsEmpty());
}

TEST_F(EnumerationDllTest, TheWindowsListsJoinTheSpoolersQueuesWithTheDevicesOnTheirPorts)
{
    EXPECT_EQ(list(NyxEnumWindowsPrinters, NYX_ALL_TRANSPORT), "");
    ASSERT_EQ(NyxDeletePrinter(client, kAioPrinter), ERROR_SUCCESS);

    registry::setLong(kLocalKey + "Filters", "Filtering", 0);
    store(kNpaLaser);
    store(kObjStoreScanner);
    storePrinter(7, "<Transport>ruv3</Transport><Portname>Old</Portname>");
    storePrinter(8, "<Portname>Bare</Portname>");
    const SpoolerPrinter queues[] = {{"A", kAioMachine.port},
                                     {"B", kNetworkMachine.port, {.offline = true}},
                                     {"C", "Old"},
                                     {"D", "Bare"},
                                     {"E", "Foreign"}};
    const auto a = [](DeviceHandle handle) { return compose(handle, " A ", kAioMachine.port); };
    const auto b = [](DeviceHandle handle) { return compose(handle, " B ", kNetworkMachine.port); };

    // The first queue's printer is stored by the list's own discovery.
    EXPECT_EQ(list(NyxEnumWindowsPrinters, NYX_ALL_TRANSPORT), a(101) + ", " + b(20001) + ", 7 C Old, 8 D Bare");
    EXPECT_EQ(list(NyxEnumWindowsPrinters, "local_transport"), a(101));
    EXPECT_EQ(list(NyxEnumWindowsPrinters, NYX_NETWORK_TRANSPORT), b(20001) + ", 7 C Old");
    EXPECT_EQ(list(NyxEnumWindowsPrinters, NYX_NETWORK_TRANSPORT, "<Online>1</Online>"), "7 C Old");
    EXPECT_EQ(list(NyxEnumWindowsPrinters, "ipv4", "<Online>0</Online>"), b(20001));
    EXPECT_EQ(list(NyxEnumWindowsScanners, NYX_ALL_TRANSPORT), a(501) + ", " + b(20401));
    simulator.usb().fail("discover", ERROR_GEN_FAILURE);
    EXPECT_EQ(list(NyxEnumWindowsHids, NYX_ALL_TRANSPORT), a(601));

    registry::setLong(kLocalKey + "Filters", "Filtering", 1);
    EXPECT_EQ(list(NyxEnumWindowsPrinters, NYX_ALL_TRANSPORT), "");
}

} // namespace
} // namespace tavdex::test
