// Opening, closing, deleting and looking up devices, and who may talk to them.

#include "foundation/text/XmlElements.h"
#include "support/LibraryFixture.h"
#include "support/SpoolerPrinter.h"

namespace tavdex::test {
namespace {

using namespace testing;

using Devices = LibraryFixture;

TEST_F(Devices, StayOpenUntilTheLastRealClose)
{
    const struct
    {
        decltype(&NyxOpenHid) open, close, remove;
        DeviceHandle handle;
        const char* store;
    } kinds[] = {
        {NyxOpenPrinter, NyxClosePrinter, NyxDeletePrinter, kAioPrinter, "PrinterStore"},
        {NyxOpenScanner, NyxCloseScanner, NyxDeleteScanner, kEscScanner, "ScannerStore"},
        {NyxOpenHid, NyxCloseHid, NyxDeleteHid, kHid, "HidStore"},
    };

    for (const auto& [open, close, remove, handle, store] : kinds) {
        SCOPED_TRACE(store);
        ASSERT_EQ(open(client, handle), ERROR_SUCCESS);
        EXPECT_EQ(close(other, handle), ERROR_INVALID_FUNCTION);
        EXPECT_EQ(remove(other, handle), ERROR_BUSY);

        ASSERT_EQ(open(other, handle), ERROR_SUCCESS);
        EXPECT_EQ(close(client, handle), ERROR_SUCCESS);
        EXPECT_EQ(close(client, handle), ERROR_INVALID_FUNCTION);
        EXPECT_EQ(remove(client, handle), ERROR_BUSY);
        EXPECT_TRUE(registry::storedDevice(store, handle));

        EXPECT_EQ(close(other, handle), ERROR_SUCCESS);
        EXPECT_EQ(remove(client, handle), ERROR_SUCCESS);
        EXPECT_FALSE(registry::storedDevice(store, handle));
        EXPECT_EQ(open(client, handle), ERROR_INVALID_HANDLE);
    }
    EXPECT_THAT(simulator.usb().take(), ElementsAre("initialize"));
}

TEST_F(Devices, ThatNobodyHasOpenCannotBeClosed)
{
    EXPECT_EQ(NyxClosePrinter(client, kAioPrinter), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxCloseScanner(client, kEscScanner), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxCloseCardReader(client, kCardReader), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_INVALID_FUNCTION);
}

TEST_F(Devices, KeepLoadedOnlyTheTransportsThatTheyUse)
{
    const auto removeUsb = [&] {
        registry::setText(kLocalKey + "Transports\\Local", NYX_TRANSPORT_USB1, "tvdxusb1.dll");
        EXPECT_EQ(NyxRemoveTransport(NYX_TRANSPORT_USB1), ERROR_SUCCESS);
        return simulator.counts(Simulator::Usb1).uninitialized;
    };
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);

    // Neither the stand-in for an unknown handle nor a device of another transport holds it.
    EXPECT_EQ(NyxOpenHid(client, 12345), ERROR_INVALID_HANDLE);
    ASSERT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);
    EXPECT_EQ(removeUsb(), 1);

    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(simulator.counts(Simulator::Usb1).initialized, 2);
    EXPECT_EQ(removeUsb(), 1);
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxCloseHid(client, kNetworkHid), ERROR_SUCCESS);
}

TEST_F(Devices, AreLetGoAlsoByACloseThatFails)
{
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    simulator[kHid].fail("close", ERROR_GEN_FAILURE);
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_GEN_FAILURE);
    EXPECT_EQ(NyxDeleteHid(client, kHid), ERROR_SUCCESS);
}

TEST_F(Devices, CloseWhatTheyOpenedThoughTheTransportThrowsWhenAskedForItAgain)
{
    using Use = void (*)(DeviceHandle);
    const Use merelyOpen = [](DeviceHandle) {};
    const Use printing = [](DeviceHandle handle) { ASSERT_EQ(startJob(handle), ERROR_SUCCESS); };
    const Use watched = [](DeviceHandle handle) {
        ASSERT_EQ(NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert), ERROR_SUCCESS);
    };
    const struct
    {
        decltype(&NyxOpenHid) open, close;
        DeviceHandle handle;
        Use use;
        std::vector<const char*> connections;
        Status whenItsCloseFails;
    } kinds[] = {
        {NyxOpenPrinter, NyxClosePrinter, kAioPrinter, merelyOpen, {"bidi"}, ERROR_GEN_FAILURE},
        {NyxOpenPrinter, NyxClosePrinter, kAioPrinter, printing, {"print", "bidi"}, ERROR_SUCCESS},
        {NyxOpenPrinter, NyxClosePrinter, kAioPrinter, watched, {"bidi"}, ERROR_GEN_FAILURE},
        {NyxOpenPrinter, NyxClosePrinter, kNpaLaser, merelyOpen, {"bidi"}, ERROR_GEN_FAILURE},
        {NyxOpenCardReader, NyxCloseCardReader, kCardReader, merelyOpen, {"bidi"}, ERROR_GEN_FAILURE},
        {NyxOpenScanner, NyxCloseScanner, kEscScanner, merelyOpen, {"bidi"}, ERROR_GEN_FAILURE},
        {NyxOpenScanner, NyxCloseScanner, kObjStoreScanner, merelyOpen, {"scanData", "scanBidi"}, ERROR_SUCCESS},
        {NyxOpenHid, NyxCloseHid, kHid, merelyOpen, {"alert"}, ERROR_GEN_FAILURE},
    };
    // A transport that lends nothing at the close is the model: one that throws there comes to the same.
    const struct
    {
        const char* lender;
        std::optional<Thrown> thrown;
        Status logged;
    } lenders[] = {
        {"lends nothing", std::nullopt, ERROR_SUCCESS},
        {"throws the library's exception", Thrown::Win32Exception, ERROR_DEVICE_NOT_CONNECTED},
        {"throws a standard exception", Thrown::StandardException, ERROR_INTERNAL_ERROR},
        {"throws an object of its own", Thrown::ForeignObject, ERROR_INTERNAL_ERROR},
    };

    for (const auto& [open, close, handle, use, connections, whenItsCloseFails] : kinds) {
        const SimulatedDevice device = simulator[handle];
        ASSERT_EQ(open(client, handle), ERROR_SUCCESS);
        ASSERT_EQ(close(client, handle), ERROR_SUCCESS);
        const Status whenClosedAlready = close(client, handle);
        for (const auto& [lender, thrown, logged] : lenders) {
            SCOPED_TRACE(compose(handle, ", whose transport ", lender));
            const std::size_t logBefore = sandbox.readLog().size();
            for (const bool itsCloseFails : {false, true, false, true}) {
                ASSERT_EQ(open(client, handle), ERROR_SUCCESS);
                use(handle);
                for (const char* name : connections) {
                    const std::string lend = compose("lend ", name);
                    if (thrown)
                        device.raise(lend, *thrown, ERROR_DEVICE_NOT_CONNECTED, kAlways);
                    else
                        device.fail(lend, ERROR_DEVICE_NOT_CONNECTED, kAlways);
                }
                if (itsCloseFails)
                    device.fail("close", ERROR_GEN_FAILURE);

                EXPECT_EQ(close(client, handle), itsCloseFails ? whenItsCloseFails : ERROR_SUCCESS);
                device.clearRules();
                for (const char* name : connections) {
                    EXPECT_FALSE(device.connection(name).open) << name;
                    EXPECT_EQ(device.connection(name).holders, 0U) << name;
                }
                EXPECT_EQ(close(client, handle), whenClosedAlready);
            }

            const std::string log = sandbox.readLog().substr(logBefore);
            const std::string failure = compose("Device::borrowAgain() handle=", handle, ", connectionName=\"",
                                                connections.front(), "\" exception=", logged);
            if (thrown)
                EXPECT_THAT(log, HasSubstr(failure));
            else
                EXPECT_THAT(log, Not(HasSubstr("Device::borrowAgain()")));
        }
    }
    EXPECT_EQ(simulator.openConnections(), 0);
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(Devices, GiveBackAJobsConnectionWhoseCloseThrowsAtTheEndOfTheJob)
{
    for (const DeviceHandle printer : {kAioPrinter, kNpaLaser}) {
        SCOPED_TRACE(printer);
        ASSERT_EQ(NyxOpenPrinter(client, printer), ERROR_SUCCESS);
        ASSERT_EQ(startJob(printer), ERROR_SUCCESS);
        simulator[printer].raise("close", ERROR_GEN_FAILURE);
        NyxEndJobPrinter(client, printer);
        EXPECT_EQ(NyxClosePrinter(client, printer), ERROR_SUCCESS);

        EXPECT_EQ(simulator[printer].connection("print").holders, 0U);
        EXPECT_EQ(simulator.openConnections(), 0);
        EXPECT_EQ(simulator.borrowed(), 0);
    }
}

TEST_F(Devices, ThatDoNotOpenAreFoundAgainAndOpenedWhereTheyAreNow)
{
    const SimulatedDevice hid = simulator[kNetworkHid];
    std::string moved = hid.properties();
    setXmlElement(moved, "Address", "192.0.2.99");
    hid.setProperties(moved);
    hid.fail("open", ERROR_TIMEOUT);

    EXPECT_EQ(NyxOpenHid(client, kNetworkHid), ERROR_SUCCESS);
    EXPECT_THAT(simulator.network().take(), ElementsAre("initialize", "discoverSpecific 20601"));
    EXPECT_EQ(hid.last("open").properties, moved);
    EXPECT_THAT(simulator.takeFirewallRequests(), SizeIs(1));

    // The attempt that failed has left no user behind.
    EXPECT_EQ(NyxCloseHid(client, kNetworkHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxDeleteHid(client, kNetworkHid), ERROR_SUCCESS);
}

TEST_F(Devices, KeepTheirTransportWhileInUseThoughAnotherNowClaimsTheirHandle)
{
    const SimulatedDevice hid = simulator[kHid];
    const SimulatedDevice reader = simulator[kCardReader];
    const SimulatedDevice impostors[] = {simulator.add({kHid, NYX_FAMILY_KEL_HID, kNetworkMachine}),
                                         simulator.add({kCardReader, NYX_FAMILY_KEL_CARD_READER, kNetworkMachine})};
    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    // As a process with an older copy of the library may store them. A discovery here no longer does.
    registry::storeDevice("HidStore", impostors[0].properties());
    registry::storeDevice("CardReaderStore", impostors[1].properties());

    // Each reads its stored text again here.
    EXPECT_EQ(NyxOpenHid(other, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxOpenCardReader(other, kCardReader), ERROR_SUCCESS);
    EXPECT_EQ(exchange(NyxExchangeBidiCardReader, kCardReader, "list"), ok("re:list"));
    for (const ClientId by : {other, client}) {
        EXPECT_EQ(NyxCloseHid(by, kHid), ERROR_SUCCESS);
        EXPECT_EQ(NyxCloseCardReader(by, kCardReader), ERROR_SUCCESS);
    }
    EXPECT_THAT(hid.take(), ElementsAre("open alert", "openHidVisitor", "close alert"));
    EXPECT_THAT(reader.take(), ElementsAre("open bidi", "raw list", "close bidi"));
    for (const SimulatedDevice& impostor : impostors)
        EXPECT_THAT(impostor.take(), IsEmpty());
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(Devices, GetOneSecondChanceUnlessTheyAreMerelyTaken)
{
    const struct
    {
        decltype(&NyxOpenHid) open;
        DeviceHandle handle;
        Status first;
        bool foundAgain;
    } cases[] = {
        {NyxOpenHid, kHid, ERROR_BUSY, false},
        {NyxOpenHid, kHid, ERROR_DUP_NAME, false},
        {NyxOpenHid, kHid, ERROR_TIMEOUT, true},
        {NyxOpenCardReader, kCardReader, ERROR_DUP_NAME, false},
        {NyxOpenScanner, kEscScanner, ERROR_BUSY, false},
        {NyxOpenScanner, kEscScanner, ERROR_DUP_NAME, true},
    };

    for (const auto& [open, handle, first, foundAgain] : cases) {
        SCOPED_TRACE(compose(handle, " answers ", first));
        simulator[handle].clearRules();
        simulator[handle].fail("open", first);
        simulator[handle].fail("open", ERROR_GEN_FAILURE);

        EXPECT_EQ(open(client, handle), foundAgain ? ERROR_GEN_FAILURE : first);
        EXPECT_THAT(simulator.usb().take(), Contains(StartsWith("discoverSpecific")).Times(foundAgain));
    }
    EXPECT_EQ(NyxDeleteHid(client, kHid), ERROR_SUCCESS);
    EXPECT_EQ(NyxDeleteScanner(client, kEscScanner), ERROR_SUCCESS);
}

TEST_F(Devices, AreLookedUpByPortOrByTheShareNameOfTheirQueue)
{
    const SpoolerPrinter unshared("Attic", kPlainLaserMachine.port);
    const SpoolerPrinter shared("Office", kAioMachine.port, {.shareName = "FrontDesk"});
    const struct
    {
        decltype(&NyxEnumSpecificHid) lookUp;
        const char* name;
        DeviceHandle found;
    } cases[] = {
        {NyxEnumSpecificPrinter, kNetworkMachine.port, kNpaLaser},
        {NyxEnumSpecificHid, kAioMachine.port, kHid},
        {NyxEnumSpecificPrinter, R"(\\anywhere\FRONTDESK)", kAioPrinter},
        {NyxEnumSpecificScanner, R"(\\anywhere\frontdesk)", kEscScanner},
        {NyxEnumSpecificCardReader, R"(\\\FrontDesk)", kCardReader},
        {NyxEnumSpecificHid, R"(\\anywhere\FrontDesk)", 0},
        {NyxEnumSpecificCardReader, R"(\\anywhere\Front)", 0},
        {NyxEnumSpecificCardReader, R"(\\FrontDesk)", 0},
        {NyxEnumSpecificCardReader, R"(x\\anywhere\FrontDesk)", 0},
        {NyxEnumSpecificCardReader, "FrontDesk", 0},
    };

    for (const auto& [lookUp, name, found] : cases) {
        DeviceHandle handle = 99;
        EXPECT_EQ(lookUp(client, name, &handle), found ? ERROR_SUCCESS : ERROR_UNKNOWN_PORT) << name;
        EXPECT_EQ(handle, found) << name;
    }
}

TEST_F(Devices, ReceiveOnlyTheRequestsThatAnInterpreterAllows)
{
    EXPECT_EQ(exchange(NyxExchangeBidiCardReader, kCardReader, kForbiddenRequest), failed(ERROR_ACCESS_DENIED));
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    simulator[kCardReader].take();

    EXPECT_EQ(exchange(NyxExchangeBidiCardReader, kCardReader, kForbiddenRequest), failed(ERROR_ACCESS_DENIED));
    EXPECT_THAT(simulator[kCardReader].take(), IsEmpty());
    EXPECT_EQ(exchange(NyxExchangeBidiCardReader, kCardReader, "hello"), ok("re:hello"));

    EXPECT_EQ(NyxCloseCardReader(client, kCardReader), ERROR_SUCCESS);
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(Devices, ARefusedReportRegistrationLeavesNothingBehind)
{
    EXPECT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_INVALID_FUNCTION);
    ASSERT_EQ(NyxOpenHid(other, kHid), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForReportsHid(other, kHid, onData), ERROR_SUCCESS);

    simulator[kHid].send("button");
    EXPECT_THAT(events.take(), ElementsAre("data 601 button to other"));
}

TEST_F(Devices, AScannersClientMayUnregisterAfterItsClose)
{
    ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
    NyxRegisterForAsyncDataScanner(client, kEscScanner, 1, onScannerData);
    NyxRegisterForAsyncDataScanner(other, kEscScanner, 1, onScannerData);
    NyxCloseScanner(client, kEscScanner);
    EXPECT_EQ(NyxUnregisterForAsyncDataScanner(client, kEscScanner), ERROR_SUCCESS);

    ASSERT_EQ(NyxOpenScanner(other, kEscScanner), ERROR_SUCCESS);
    events.take();
    simulator[kEscScanner].send("\x1BS\x02 status");
    EXPECT_THAT(events.take(), ElementsAre(EndsWith(" to other")));
}

TEST_F(Devices, CardReportsNeedAListedTransportThatSupportsTheReaders)
{
    const std::string supported = kLocalKey + "Runtime\\SupportedDevices";
    registry::setLong(supported, "RUV3KELCARDREADER", 1);
    EXPECT_EQ(NyxRegisterForReportsCardReader(client, onCardReport), ERROR_NOT_SUPPORTED);

    registry::setText(kLocalKey + "Transports\\Network", "RUV3", "ruv3.dll");
    EXPECT_EQ(NyxRegisterForReportsCardReader(client, onCardReport), ERROR_SUCCESS);

    registry::setLong(supported, "RUV3KELCARDREADER", 0);
    EXPECT_EQ(NyxRegisterForReportsCardReader(client, onCardReport), ERROR_NOT_SUPPORTED);
}

} // namespace
} // namespace tavdex::test
