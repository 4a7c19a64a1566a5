// Stored devices on the simulator's transport, reached through their sessions.

#include "devices/Upcalls.h"
#include "devices/kinds/CardReader.h"
#include "devices/kinds/Scanner.h"
#include "devices/sessions/SessionTable.h"
#include "foundation/Background.h"
#include "foundation/text/Properties.h"
#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Acquires sessions from the shared table and watches the simulated panel behind them, so the
// tests see which session calls get through to the transport.
class HidTest : public DirectFixture
{
protected:
    static auto acquire(DeviceHandle handle = kHid) { return SessionTable<HidSession>::getInstance().acquire(handle); }

    SimulatedDevice panel = simulator[kHid];
    ClientCallback reports{client, onData};
};

TEST_F(HidTest, TheFirstOpenAndTheLastCloseReachTheConnection)
{
    const auto hid = acquire();
    // Reports can be registered only while the session is open.
    EXPECT_EQ(hid->registerForReports(reports), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(hid->open(client), ERROR_SUCCESS);
    EXPECT_EQ(hid->open(other), ERROR_SUCCESS);
    EXPECT_EQ(hid->registerForReports(reports), ERROR_SUCCESS);
    EXPECT_EQ(hid->close(client), ERROR_SUCCESS);
    // The second open, the registration and the first close add nothing to the list.
    EXPECT_THAT(panel.take(), ElementsAre("open alert", "openHidVisitor"));

    // The failure is handed to the caller, but the session counts as closed all the same, and so
    // refuses the unregistration below.
    panel.fail("close", ERROR_GEN_FAILURE);
    EXPECT_EQ(hid->close(other), ERROR_GEN_FAILURE);
    EXPECT_THAT(panel.take(), ElementsAre("close alert"));
    EXPECT_EQ(hid->unregisterForReports(client), ERROR_INVALID_FUNCTION);
    // Each open took a hold, and only the last close dropped one.
    EXPECT_EQ(panel.connection("alert").holders, 1);
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(HidTest, AnOpenThatFailsIsNotCounted)
{
    const auto hid = acquire();
    panel.fail("open", ERROR_BUSY);
    panel.fail("openHidVisitor", ERROR_DUP_NAME);
    panel.fail("openHidVisitor", ERROR_INVALID_FUNCTION); // a transport need not know this visitor
    for (const Status status : {ERROR_BUSY, ERROR_SUCCESS, ERROR_DUP_NAME, ERROR_SUCCESS})
        EXPECT_EQ(hid->open(client), status);

    // Two of the four opens succeeded, so it takes two closes to shut the connection.
    hid->close(client);
    EXPECT_TRUE(panel.connection("alert").open);
    hid->close(client);
    EXPECT_FALSE(panel.connection("alert").open);

    // No device is stored under this handle. The open fails without being counted, and so the
    // close has nothing to undo.
    const auto unknown = acquire(9);
    EXPECT_EQ(unknown->open(client), ERROR_INVALID_HANDLE);
    EXPECT_EQ(unknown->close(client), ERROR_INVALID_FUNCTION);
}

TEST_F(HidTest, OpensWithTheStoredPropertiesOrElseWithThoseItHas)
{
    const auto hid = acquire();
    const std::string moved = panel.properties() + "<Address>new</Address>";
    // Changed after the session was acquired, so the open must read the stored text again rather
    // than use what the session has.
    registry::storeDevice("HidStore", moved);
    EXPECT_EQ(hid->open(client), ERROR_SUCCESS);
    EXPECT_EQ(panel.last("open").properties, moved);

    // With the stored device gone, another open still succeeds and the session keeps the
    // properties that it read last.
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kSharedKey + "HidStore").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(hid->open(client), ERROR_SUCCESS);
    EXPECT_EQ(hid->getProperties(), moved);
    hid->close(client);
    hid->close(client);
    EXPECT_EQ(simulator.openConnections(), 0);
}

TEST_F(HidTest, KeepsTheReportedStateAndIsSoughtWhenItsConnectionIsLost)
{
    const auto hid = acquire();
    ASSERT_EQ(hid->open(client), ERROR_SUCCESS);
    std::uint32_t state = 0;
    panel.sendState(3);
    EXPECT_EQ(hid->getCurrentState(&state), ERROR_SUCCESS);
    EXPECT_EQ(state, 3);

    // The loss of the connection makes the session load the USB transport and have it search for
    // this one device.
    EXPECT_EQ(panel.unplug(), ERROR_SUCCESS);
    EXPECT_THAT(simulator.usb().take(), ElementsAre("initialize", "discoverSpecific 601"));
    hid->close(client);
}

TEST_F(HidTest, ATransportIsNotUnloadedUnderADeviceOrADiscovery)
{
    // Registers the transport anew each time, so that each call has one to remove. The removal
    // reports success even while the transport is in use, so the simulator's count tells whether
    // it was unloaded.
    const auto isUnloadedByRemoval = [&] {
        registry::setText(kLocalKey + "Transports\\Local", NYX_TRANSPORT_USB1, "tvdxusb1.dll");
        EXPECT_EQ(NyxRemoveTransport(NYX_TRANSPORT_USB1), ERROR_SUCCESS);
        return simulator.counts(Simulator::Usb1).uninitialized != 0;
    };

    ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
    EXPECT_FALSE(isUnloadedByRemoval());
    EXPECT_EQ(NyxCloseHid(client, kHid), ERROR_SUCCESS);

    // Keeps the discovery inside the transport until the release, so the removal surely falls into
    // it.
    simulator.usb().hold("discoverSpecific");
    Background discovery([&] { EXPECT_EQ(upcall::discoverSpecific(panel.properties()), ERROR_SUCCESS); });
    EXPECT_TRUE(simulator.usb().waitFor("discoverSpecific"));
    EXPECT_FALSE(isUnloadedByRemoval());
    simulator.usb().release();
    // The discovery has to be over before the last removal, which must find the transport unused.
    discovery.join();

    EXPECT_TRUE(isUnloadedByRemoval());
}

// Works on a printer object without a session. Each test compares three places: the properties in
// the object, those in the registry and the calls that reach the simulated printer.
class PrinterSettersTest : public DirectFixture
{
protected:
    struct PlainPrinter : Printer
    {
        Status doGetCurrentState(std::uint32_t*) override { return ERROR_SUCCESS; }
    };

    PrinterSettersTest() { printer->setProperties(original); }

    static std::string stored() { return registry::storedDevice("PrinterStore", kAioPrinter).value(); }

    SimulatedDevice device = simulator[kAioPrinter];
    // Read from the device above and given to the printer in the constructor's body, so that the
    // object and the registry start out equal.
    const std::string original = device.properties();
    const std::shared_ptr<Printer> printer = std::make_shared<PlainPrinter>();
};

TEST_F(PrinterSettersTest, AChangeIsStoredOnlyOnceThePrinterHasTakenIt)
{
    device.fail("setProperty", ERROR_TIMEOUT);
    // The printer is asked first. As it does not take the value, neither the object nor the
    // registry changes.
    EXPECT_EQ(printer->setLong(property::TrueEndOfJob, 1), ERROR_TIMEOUT);
    EXPECT_EQ(printer->getProperties(), original);
    EXPECT_EQ(stored(), original);

    const std::string changed = original + "<TrueEndOfJob>2</TrueEndOfJob>";
    EXPECT_EQ(printer->setLong(property::TrueEndOfJob, 2), ERROR_SUCCESS);
    EXPECT_EQ(device.last("setProperty TrueEndOfJob=2").connection, "configuration");
    // The transport is handed the properties with the change already in them, before they are
    // stored.
    EXPECT_EQ(device.last("setProperty TrueEndOfJob=2").bytes, changed);
    EXPECT_EQ(stored(), changed);
    EXPECT_EQ(simulator.borrowed(), 0);

    printer->setProperties("<Handle>101</Handle><Transport>PAR1</Transport>");
    EXPECT_EQ(printer->setString(property::Portname, "LPT1"), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(stored(), changed);
}

TEST_F(PrinterSettersTest, SomePropertiesNeverReachThePrinter)
{
    EXPECT_EQ(printer->setLong(property::Handle, 5), ERROR_INVALID_PARAMETER);
    // Put into the properties as it is, this value would close its own element and add a second
    // Handle.
    EXPECT_EQ(printer->setString(property::Portname, "a</Portname><Handle>5</Handle>"), ERROR_INVALID_PARAMETER);
    // Accepted and read as the number 2500, but kept apart: the properties do not show it.
    EXPECT_EQ(printer->setString(property::TempBidiTimeout, " 2500ms"), ERROR_SUCCESS);
    EXPECT_EQ(printer->getTempBidiTimeout(), 2500);
    EXPECT_EQ(printer->getProperties(), original);

    Data id(std::string("\x01\xAB"));
    // Bytes are stored as hex digits, so 01 and AB become "01AB".
    EXPECT_EQ(printer->setByteArray(property::TripletJobId, id), ERROR_SUCCESS);
    EXPECT_EQ(printer->setLong(property::KelLockVersion, 2), ERROR_SUCCESS);
    EXPECT_EQ(printer->setLong(property::NpaWrapVersion, 3), ERROR_SUCCESS);
    EXPECT_EQ(stored(), original + "<TripletJobId>01AB</TripletJobId><KelLockVersion>2</KelLockVersion>"
                                   "<NpaWrapVersion>3</NpaWrapVersion>");
    // Not even the accepted values were sent to the printer.
    EXPECT_THAT(device.take(), IsEmpty());
}

using DeviceSettersTest = DirectFixture;

TEST_F(DeviceSettersTest, EveryKindRefusesWhatNoClientSets)
{
    struct PlainScanner : Scanner
    {};
    struct PlainCardReader : CardReader
    {};
    const std::shared_ptr<Device> kinds[] = {std::make_shared<Hid>(), std::make_shared<PlainScanner>(),
                                             std::make_shared<PlainCardReader>()};
    // Well formed and marked as writeable, but a client may not set this name, whatever its
    // descriptor says.
    const std::string forged = NYX_DESCRIPTOR("Vid", "Long", "Writeable");
    // The tag of the name is in capitals, so the descriptor counts as having none.
    const std::string unnamed = "<NAME>Portname</NAME><Type>String</Type><Access>Writeable</Access>";
    Data bytes(std::string("\x01"));
    for (const auto& device : kinds) {
        device->setProperties(simulator[kHid].properties());
        EXPECT_EQ(device->setLong(forged.c_str(), 1), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(device->setString(unnamed.c_str(), "x"), ERROR_INVALID_PARAMETER);
        // The type is checked before the kind is asked: a value of the right type gets as far as
        // the internal error below.
        EXPECT_EQ(device->setLong(property::Portname, 1), ERROR_DATATYPE_MISMATCH);
        EXPECT_EQ(device->setByteArray(property::KelLockVersion, bytes), ERROR_DATATYPE_MISMATCH);
        // These kinds keep no property that a client sets.
        EXPECT_EQ(device->setString(property::Portname, "x"), ERROR_INTERNAL_ERROR);
    }
}

TEST_F(PrinterSettersTest, ASlowPrinterNeitherBlocksNorUndoesAnotherChange)
{
    // Holds the first change inside the transport while the second is made.
    device.hold("setProperty");
    Background slow([&] { EXPECT_EQ(printer->setString(property::Portname, "new"), ERROR_SUCCESS); });
    EXPECT_TRUE(device.waitFor("setProperty"));
    // This one is not sent to the printer. It would hang here if a setter kept the properties
    // locked during the transport's call, since the release comes only afterwards.
    EXPECT_EQ(printer->setLong(property::KelLockVersion, 2), ERROR_SUCCESS);
    device.release();
    slow.join();

    // The slow change is added to the properties as they are when the printer has answered.
    // Storing a copy made at its start would have lost the lock version.
    EXPECT_THAT(stored(), HasSubstr("<KelLockVersion>2</KelLockVersion><Portname>new</Portname>"));
}

TEST_F(PrinterSettersTest, AnotherThreadSeesPropertiesAndCacheWhole)
{
    // The texts differ in length by 500 characters, so a read in the middle of a change would
    // match neither.
    const std::string texts[] = {"<Handle>1</Handle>", "<Handle>2</Handle>" + std::string(500, ' ')};
    const auto show = [&](const std::string& text) {
        printer->setProperties(text);
        printer->setStoredCache(Data(text));
    };
    // Before the thread starts, as the original properties are not among the texts that it
    // accepts.
    show(texts[0]);

    std::atomic<bool> done = false;
    Background transport([&] {
        while (!done && !HasFailure()) {
            // Read here only to compete with the other thread. Its value may be either handle, so
            // it is not checked.
            printer->getHandle();
            EXPECT_THAT(printer->getProperties(), testing::AnyOfArray(texts));
            EXPECT_THAT(std::string(asText(printer->getStoredCache().bytes())), testing::AnyOfArray(texts));
        }
    });
    for (DeviceHandle round = 0; round < 20'000 && !HasFailure(); ++round) {
        show(texts[round % 2]);
        // Even rounds show handle 1 and odd rounds 2. A number left over from the former text,
        // even one that the other thread has just read, would be wrong here.
        EXPECT_EQ(printer->getHandle(), round % 2 + 1);
    }
    // Ends the reading thread, which uses the texts and the printer until then.
    done = true;
}

} // namespace
} // namespace tavdex::test
