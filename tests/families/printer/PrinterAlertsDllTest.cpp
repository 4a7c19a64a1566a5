#include "families/printer/PrinterFixture.h"

#include <future>

namespace tavdex::test {
namespace {

constexpr std::uint32_t kExtension = 0x400;
constexpr std::uint32_t kPanel = 0x8'0000;
constexpr std::uint32_t kInkjet = 0x10'0000;

class PrinterAlertsTest : public PrinterFixture<LibraryFixture, kAioPrinter>
{
protected:
    static Status subscribe(ClientId by, std::uint32_t mask)
    {
        return NyxRegisterForAlertsPrinter(by, handle, mask, onAlert);
    }
    static Status unsubscribe(ClientId by) { return NyxUnregisterForAlertsPrinter(by, handle); }

    static std::string maskChange(std::uint32_t from, std::uint32_t to)
    {
        return compose("setAlertMask NewAlertMask=", to, " CurrentAlertMask=", from);
    }

    const std::string extension = npa::extensionAlert(1);
    const std::string panel = npa::panelAlert();
    const std::string extensionLine = compose("alert ", handle, ' ', show(extension));
    const std::string panelLine = compose("alert ", handle, ' ', show(panel));
};

TEST_F(PrinterAlertsTest, ReachTheClientsWhoseMaskHasThem)
{
    EXPECT_EQ(subscribe(client, 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(subscribe(client, kExtension), ERROR_SUCCESS);
    EXPECT_EQ(subscribe(other, kExtension), ERROR_SUCCESS);
    EXPECT_EQ(subscribe(other, kExtension | kPanel), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre(maskChange(0, kExtension), maskChange(kExtension, kExtension | kPanel)));
    EXPECT_EQ(printer.connection("bidi").holders, 2);

    for (const std::string& packet : {extension, panel, npa::extensionAlert(2), kPing, std::string("\xA5")})
        printer.send(packet);
    EXPECT_THAT(events.take(), ElementsAre(extensionLine, extensionLine + " to other", panelLine + " to other"));

    printer.fail("setAlertMask", ERROR_TIMEOUT, kAlways);
    EXPECT_EQ(unsubscribe(other), ERROR_SUCCESS);
    EXPECT_EQ(unsubscribe(other), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(unsubscribe(client), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre(maskChange(kExtension | kPanel, kExtension), maskChange(kExtension, 0)));
    EXPECT_EQ(printer.connection("bidi").holders, 1);
    printer.send(extension);
    EXPECT_THAT(events.take(), IsEmpty());
}

TEST_F(PrinterAlertsTest, AreNotLostToADamagedStoredCache)
{
    const std::string damaged = npa::cacheReply().substr(0, npa::kHeaderSize);
    printer.answerRaw("queryAll", damaged);
    ASSERT_EQ(exchange(npa::queryAll()), ok(damaged));
    ASSERT_EQ(subscribe(client, kInkjet), ERROR_SUCCESS);

    const std::string status = npa::statusAlert({{18, "AA"}});
    printer.send(status);
    EXPECT_THAT(events.take(), ElementsAre(compose("alert ", handle, ' ', show(status))));
}

TEST_F(PrinterAlertsTest, AreAskedForAnewAfterAPowerOnReset)
{
    ASSERT_EQ(subscribe(client, kExtension | kPanel), ERROR_SUCCESS);
    printer.take();
    printer.send(npa::powerOnResetAlert());

    printer.fail("setAlertMask", ERROR_TIMEOUT);
    EXPECT_EQ(subscribe(other, kPanel), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(subscribe(other, kPanel), ERROR_SUCCESS);
    EXPECT_EQ(subscribe(other, kPanel), ERROR_SUCCESS);
    EXPECT_EQ(printer.take(), Lines(2, maskChange(0, kExtension | kPanel)));
}

TEST_F(PrinterAlertsTest, ComeOnceAfterTheOnlyClientFailedToWidenItsMask)
{
    ASSERT_EQ(subscribe(client, kExtension), ERROR_SUCCESS);
    printer.reject("setAlertMask");
    EXPECT_EQ(subscribe(client, kPanel), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(printer.connection("bidi").holders, 1);
    printer.send(extension);

    ASSERT_EQ(subscribe(client, kPanel), ERROR_SUCCESS);
    printer.send(panel);
    EXPECT_THAT(events.take(), ElementsAre(panelLine));
}

TEST_F(PrinterAlertsTest, DoNotHoldUpTheTransportWhileARegistrationWaits)
{
    ASSERT_EQ(subscribe(client, kExtension), ERROR_SUCCESS);
    printer.take();
    ASSERT_EQ(NyxSetStringPrinter(client, handle, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "20000"), ERROR_SUCCESS);
    printer.hold("setAlertMask");
    auto registering = std::async(std::launch::async, [] { return subscribe(other, kPanel); });
    ASSERT_TRUE(printer.waitFor("setAlertMask"));

    // Only when these have gone up does the reply follow.
    printer.send(extension);
    printer.send(npa::powerOnResetAlert());
    printer.release();
    EXPECT_EQ(registering.get(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre(extensionLine));

    printer.take();
    EXPECT_EQ(subscribe(other, kPanel), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre(maskChange(0, kExtension | kPanel)));
}

TEST_F(PrinterAlertsTest, AnUnregistrationOutlastsARunningCallbackThatMayStillRegister)
{
    ASSERT_EQ(subscribe(client, kPanel), ERROR_SUCCESS);
    printer.take();
    inCallback = [&](const std::string&) {
        EXPECT_TRUE(printer.waitFor(maskChange(kPanel, 0)));
        EXPECT_EQ(subscribe(other, kExtension), ERROR_SUCCESS);
        events.add("returned");
    };
    printer.inBackground().send(panel);
    ASSERT_TRUE(events.waitFor(panelLine));

    EXPECT_EQ(unsubscribe(client), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre(panelLine, "returned"));
    printer.drain();
}

TEST_F(PrinterAlertsTest, EndAtTheLastCloseAlsoWhenThePrinterOutlivesIt)
{
    ASSERT_EQ(subscribe(client, kPanel), ERROR_SUCCESS);
    // A reader of the cache keeps the printer alive across the close, as a transport's thread may.
    printer.hold("cacheVisitor");
    auto reading = std::async(std::launch::async, [] { return getCache(handle); });
    ASSERT_TRUE(printer.waitFor("cacheVisitor"));

    ASSERT_EQ(close(), ERROR_SUCCESS);
    events.take();
    ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
    printer.send(panel);
    printer.release();
    EXPECT_EQ(reading.get().status, ERROR_SUCCESS);
    EXPECT_THAT(events.take(), IsEmpty());
    EXPECT_EQ(printer.connection("bidi").holders, 1);
}

TEST_F(PrinterAlertsTest, TheLastCloseWaitsForTheCallbacksOfItsOwnPrinterOnly)
{
    const SimulatedDevice laser = simulator[kNpaLaser];
    ASSERT_EQ(NyxOpenPrinter(client, kNpaLaser), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAlertsPrinter(client, kNpaLaser, kExtension, onAlert), ERROR_SUCCESS);

    const struct
    {
        const SimulatedDevice& sender;
        DeviceHandle from;
        std::function<void()> inside;
        Lines order;
    } cases[] = {
        {laser, kNpaLaser, [] { EXPECT_TRUE(events.waitFor("closed")); }, {"closed", "returned"}},
        // The close has done all but wait for this callback, so that a call which needs the printer gives way at once.
        {printer,
         handle,
         [&] {
             EXPECT_TRUE(printer.waitFor("close bidi"));
             EXPECT_EQ(exchange(kPing).status, ERROR_POSSIBLE_DEADLOCK);
         },
         {"returned", "closed"}},
    };
    for (const auto& [sender, from, inside, order] : cases) {
        ASSERT_EQ(subscribe(client, kExtension), ERROR_SUCCESS);
        inCallback = [&](const std::string&) {
            inside();
            events.add("returned");
        };
        const std::string line = compose("alert ", from, ' ', show(extension));
        sender.inBackground().send(extension);
        ASSERT_TRUE(events.waitFor(line));

        EXPECT_EQ(close(), ERROR_SUCCESS);
        events.add("closed");
        EXPECT_THAT(events.take(3), ElementsAre(line, order[0], order[1])) << from;
        sender.drain();
        inCallback = nullptr;
        ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
        printer.take();
    }
    EXPECT_EQ(NyxClosePrinter(client, kNpaLaser), ERROR_SUCCESS);
}

TEST_F(PrinterAlertsTest, ACallbackMayUnregisterAndCloseItsPrinter)
{
    ASSERT_EQ(subscribe(client, kPanel), ERROR_SUCCESS);
    ASSERT_EQ(subscribe(other, kPanel), ERROR_SUCCESS);
    inCallback = [](const std::string&) {
        EXPECT_EQ(unsubscribe(other), ERROR_SUCCESS);
        EXPECT_EQ(unsubscribe(client), ERROR_SUCCESS);
        EXPECT_EQ(close(), ERROR_SUCCESS);
    };
    EXPECT_EQ(printer.send(panel), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre(panelLine));
    EXPECT_EQ(printer.connection("bidi").holders, 0);
}

} // namespace
} // namespace tavdex::test
