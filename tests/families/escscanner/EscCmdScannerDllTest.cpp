#include "support/LibraryFixture.h"

#include <future>

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr std::uint32_t kMask = 9;
const std::string kBand = esc::statusRecord(esc::kScanning, "band");
const std::string kDone = esc::statusRecord(esc::kScanDone);

std::string recordLine(const std::string& record)
{
    return compose("scan ", kEscScanner, ' ', kMask, ' ', LibraryFixture::show(record));
}

std::string performanceLine(std::uint32_t id)
{
    return compose("notification ", kAioPrinter, " 4 ", id);
}

/// The scanner sends no page by itself, so that each test decides what comes when.
class EscCmdScannerTest : public LibraryFixture
{
protected:
    void open()
    {
        scanner.ignore("startJobScanner", kAlways);
        ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
        ASSERT_EQ(NyxRegisterForAsyncDataScanner(client, kEscScanner, kMask, onScannerData), ERROR_SUCCESS);
    }

    /// Before `open`.
    void watchPerformance(std::uint32_t setting = 1)
    {
        registry::setLong(kLocalKey + "Settings", "KelScanPerformanceNotifications", setting);
        ASSERT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
        ASSERT_EQ(
            NyxRegisterForNotificationsPrinter(client, kAioPrinter, NYX_CATEGORY_SCAN_PERFORMANCE, onNotification),
            ERROR_SUCCESS);
        events.take();
    }

    void openAndStart()
    {
        open();
        ASSERT_EQ(startScan(), ERROR_SUCCESS);
        scanner.take();
        events.take();
    }

    static Status startScan() { return NyxStartJobScanner(client, kEscScanner, ""); }
    static Status cancelScan() { return NyxCancelJobScanner(client, kEscScanner); }
    static Status endScan() { return NyxEndJobScanner(client, kEscScanner); }
    static Status close() { return NyxCloseScanner(client, kEscScanner); }

    /// Runs `action` inside the callback that writes `line`, and adds what it answered to the events.
    static void on(const std::string& line, const std::function<Status()>& action)
    {
        inCallback = [=](const std::string& written) {
            if (written == line)
                events.add("answered ", action());
        };
    }

    void expectAllGivenBack()
    {
        EXPECT_FALSE(scanner.connection("bidi").open);
        EXPECT_EQ(scanner.connection("bidi").holders, 0);
        EXPECT_EQ(simulator.borrowed(), 0);
    }

    SimulatedDevice scanner = simulator[kEscScanner];
};

TEST_F(EscCmdScannerTest, ScansFromPowerOnToEndOfJob)
{
    watchPerformance();
    open();
    EXPECT_EQ(scanner.last("HDevScanPowerOn").timeout, 30'000);
    ASSERT_EQ(startScan(), ERROR_SUCCESS);
    EXPECT_EQ(scanner.last("HScanGo").timeout, 4000);
    scanner.send(kBand);
    scanner.send(kDone);
    EXPECT_EQ(scanner.send(kBand), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(endScan(), ERROR_SUCCESS);
    EXPECT_EQ(close(), ERROR_SUCCESS);

    EXPECT_THAT(events.take(), ElementsAre(performanceLine(50), recordLine(kBand), performanceLine(51),
                                           recordLine(kDone), performanceLine(53)));
    EXPECT_THAT(scanner.take(), ElementsAre("open bidi", "HDevScanPowerOn", "HScanGo", "startJobScanner",
                                            "endJobScanner", "close bidi"));
    EXPECT_EQ(registry::getLong(kLocalKey + "Settings", "ScanCancelWaitDuration"), 60'000);
    expectAllGivenBack();
}

TEST_F(EscCmdScannerTest, TellsThePrinterNothingUnlessSwitchedOn)
{
    watchPerformance(0);
    open();
    ASSERT_EQ(startScan(), ERROR_SUCCESS);
    scanner.send(esc::endOfScanRecord());
    EXPECT_EQ(endScan(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), IsEmpty());
}

TEST_F(EscCmdScannerTest, ReadsRecordsOnlyAsFarAsTheyGo)
{
    const struct
    {
        std::string block;
        bool reachesClient;
        bool endsScan;
    } cases[] = {
        {esc::statusRecord(0), true, false},
        {esc::statusRecord(6), true, true},
        {esc::statusRecord(7), true, false},
        {esc::statusRecord(8), true, false},
        {esc::statusRecord(9), true, false},
        {esc::statusRecord(10), true, true},
        {esc::endOfScanRecord(), false, true},
        {kDone.substr(0, 8), true, false},
        {kDone.substr(0, 3), true, false},
        {kDone.substr(0, 2), false, false},
        {"", false, false},
        {"?" + kDone.substr(1), false, false},
        {"\x1BS\x03------", false, false},
    };

    open();
    for (const auto& [block, reachesClient, endsScan] : cases) {
        SCOPED_TRACE(show(block));
        ASSERT_EQ(startScan(), ERROR_SUCCESS);
        scanner.send(block);
        EXPECT_EQ(events.take(), reachesClient ? Lines{recordLine(block)} : Lines{});
        // Once the scan has ended, nobody takes a further record.
        EXPECT_EQ(scanner.send(kDone), endsScan ? ERROR_INVALID_FUNCTION : ERROR_SUCCESS);
        ASSERT_EQ(endScan(), ERROR_SUCCESS);
        events.take();
    }
}

TEST_F(EscCmdScannerTest, ACancelAbortsOnceAndPassesOnOnlyTheAcknowledgment)
{
    watchPerformance();
    openAndStart();
    EXPECT_EQ(NyxCancelJobScanner(other, kEscScanner), ERROR_SUCCESS);
    EXPECT_EQ(cancelScan(), ERROR_SUCCESS);
    for (const std::string& block : {kBand, esc::endOfScanRecord(), kDone.substr(0, 8)})
        scanner.send(block);
    EXPECT_EQ(endScan(), ERROR_SUCCESS);

    EXPECT_THAT(events.take(), ElementsAre(recordLine(esc::statusRecord(esc::kScanAborted))));
    EXPECT_THAT(scanner.take(), ElementsAre("HScanAbort", "endJobScanner"));
    EXPECT_EQ(cancelScan(), ERROR_INVALID_FUNCTION);
}

TEST_F(EscCmdScannerTest, ALostConnectionEndsTheScanWithAMadeUpRecord)
{
    watchPerformance();
    open();
    scanner.ignore("HScanAbort");
    for (const bool canceled : {false, true}) {
        EXPECT_EQ(scanner.dropConnection(), ERROR_INVALID_FUNCTION);
        ASSERT_EQ(startScan(), ERROR_SUCCESS);
        if (canceled)
            cancelScan();
        EXPECT_EQ(scanner.dropConnection(), ERROR_SUCCESS);
        EXPECT_EQ(scanner.dropConnection(), ERROR_INVALID_FUNCTION);
        EXPECT_EQ(endScan(), ERROR_SUCCESS);
        EXPECT_THAT(events.take(), ElementsAre(performanceLine(50), performanceLine(51),
                                               recordLine(esc::statusRecord(esc::kScanStopped)), performanceLine(53)));
    }
}

TEST_F(EscCmdScannerTest, JobStringsReplaceTheCommands)
{
    open();
    scanner.take();
    const auto set = [](const char* key, const char* value) {
        ASSERT_EQ(NyxSetJobStringScanner(client, kEscScanner, key, value), ERROR_SUCCESS);
    };
    set(NYX_PROPERTY_SCAN_START, "1BFF");
    set(NYX_PROPERTY_SCAN_START, "1b1gA");
    set(NYX_PROPERTY_SCAN_ABORT, "1B02");
    set(NYX_PROPERTY_AIO_COMM_ERROR, "1B5302000000000042");

    ASSERT_EQ(startScan(), ERROR_SUCCESS);
    EXPECT_EQ(cancelScan(), ERROR_SUCCESS);
    scanner.dropConnection();
    EXPECT_THAT(scanner.take(), ElementsAre("raw 1b10a0", "startJobScanner", "raw 1b02"));
    EXPECT_THAT(events.take(), ElementsAre(recordLine(esc::statusRecord(0x42))));
}

TEST_F(EscCmdScannerTest, OpensWithoutPowerOnAndStaysIdleAfterARejectedStart)
{
    scanner.ignore("HDevScanPowerOn");
    scanner.reject("HScanGo");
    open();
    EXPECT_EQ(startScan(), ERROR_BAD_COMMAND);
    EXPECT_THAT(scanner.take(), ElementsAre("open bidi", "HDevScanPowerOn", "HScanGo"));

    EXPECT_EQ(NyxSetStringScanner(client, kEscScanner, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, " 12345ms"), ERROR_SUCCESS);
    EXPECT_EQ(exchange(NyxExchangeDataScanner, kEscScanner, "\x1B?"), ok("re:\x1B?"));
    EXPECT_EQ(scanner.last("raw").timeout, 12345);
    EXPECT_EQ(NyxSetStringScanner(client, kEscScanner, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "-1"), ERROR_SUCCESS);
    EXPECT_EQ(exchange(NyxExchangeDataScanner, kEscScanner, "\x1B?"), ok("re:\x1B?"));
    EXPECT_EQ(scanner.last("raw").timeout, 4000);

    ASSERT_EQ(startScan(), ERROR_SUCCESS);
    EXPECT_EQ(exchange(NyxExchangeDataScanner, kEscScanner, "\x1B?"), failed(ERROR_INVALID_FUNCTION));
}

TEST_F(EscCmdScannerTest, OnlyTheLastCloseEndsAScanAndItSendsNothing)
{
    openAndStart();
    ASSERT_EQ(NyxOpenScanner(other, kEscScanner), ERROR_SUCCESS);
    EXPECT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(scanner.take(), IsEmpty());
    EXPECT_EQ(NyxCloseScanner(other, kEscScanner), ERROR_SUCCESS);
    EXPECT_THAT(scanner.take(), ElementsAre("close bidi"));
    expectAllGivenBack();
}

TEST_F(EscCmdScannerTest, AScanCanEndWhileItsStartStillWaitsForTheTransport)
{
    scanner.hold("startJobScanner", ERROR_TIMEOUT);
    open();
    on(recordLine(kDone), endScan);
    auto start = std::async(std::launch::async, startScan);
    ASSERT_TRUE(scanner.waitFor("startJobScanner"));

    // The start holds the state lock for as long as the transport's thread has not got past this record.
    scanner.inBackground().send(kDone);
    EXPECT_TRUE(events.waitFor(recordLine(kDone)));
    scanner.release();

    EXPECT_EQ(start.get(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(2), ElementsAre(recordLine(kDone), "answered 0"));
    EXPECT_EQ(startScan(), ERROR_SUCCESS);
}

TEST_F(EscCmdScannerTest, AnEndThatOvertakesTheReplyToTheStartEndsTheScan)
{
    watchPerformance();
    open();
    scanner.sendFirst("HScanGo", kDone);
    ASSERT_EQ(startScan(), ERROR_SUCCESS);
    EXPECT_EQ(endScan(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(),
                ElementsAre(recordLine(kDone), performanceLine(50), performanceLine(51), performanceLine(53)));
}

TEST_F(EscCmdScannerTest, AScanCanEndAtAnyPointOfItsStartButNotByItsReply)
{
    const auto reply = [&] { scanner.send("started"); };
    const auto record = [&] { scanner.send(kDone); };
    const auto loss = [&] { scanner.dropConnection(); };
    const std::string stopped = esc::statusRecord(esc::kScanStopped);
    const struct
    {
        std::vector<std::function<void()>> duringStart;
        std::string record;
        bool ended;
        /// The client's own bytes take any block for their reply, also one that would end a scan.
        bool ownCommand = false;
    } cases[] = {
        {{reply, record}, kDone, true}, {{record, reply}, kDone, true}, {{reply, loss}, stopped, true},
        {{loss, reply}, stopped, true}, {{record}, kDone, false, true},
    };

    open();
    for (const auto& [duringStart, delivered, ended, ownCommand] : cases) {
        SCOPED_TRACE(show(delivered) + (ownCommand ? " as the reply to the own command" : ""));
        if (ownCommand) {
            ASSERT_EQ(NyxSetJobStringScanner(client, kEscScanner, NYX_PROPERTY_SCAN_START, "1B5347"), ERROR_SUCCESS);
        }
        const std::string command = ownCommand ? "raw" : "HScanGo";
        scanner.take();
        NyxSetStringScanner(client, kEscScanner, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "30000");
        scanner.hold(command);
        auto start = std::async(std::launch::async, startScan);
        ASSERT_TRUE(scanner.waitFor(command));
        for (const auto& step : duringStart)
            step();
        scanner.release();
        ASSERT_EQ(start.get(), ERROR_SUCCESS);

        EXPECT_THAT(events.take(), ElementsAre(recordLine(delivered)));
        EXPECT_EQ(scanner.send(kDone), ended ? ERROR_INVALID_FUNCTION : ERROR_SUCCESS);
        EXPECT_EQ(endScan(), ERROR_SUCCESS);
        events.take();
    }
}

TEST_F(EscCmdScannerTest, ACallbackMayCloseTheScannerAtAnyStep)
{
    const struct
    {
        std::string closeOn;
        Lines sent;
    } cases[] = {
        {performanceLine(50), {"HScanGo", "close bidi"}},
        {recordLine(kBand), {"HScanGo", "startJobScanner", "close bidi"}},
        {performanceLine(51), {"HScanGo", "startJobScanner", "close bidi"}},
        {recordLine(kDone), {"HScanGo", "startJobScanner", "close bidi"}},
        {performanceLine(53), {"HScanGo", "startJobScanner", "close bidi"}},
    };

    watchPerformance();
    for (const auto& [closeOn, sent] : cases) {
        SCOPED_TRACE(closeOn);
        open();
        scanner.take();
        on(closeOn, close);
        EXPECT_EQ(startScan(), ERROR_SUCCESS);
        scanner.send(kBand);
        scanner.send(kDone);
        endScan();

        EXPECT_THAT(events.take(), testing::Contains("answered 0"));
        EXPECT_THAT(scanner.take(), ElementsAreArray(sent));
        expectAllGivenBack();
    }
}

TEST_F(EscCmdScannerTest, ACallbackMayEndTheEndingJobAndStartTheNext)
{
    watchPerformance();
    openAndStart();
    scanner.send(kDone);
    events.take();

    on(performanceLine(53), [] { return endScan() == ERROR_SUCCESS ? startScan() : ERROR_GEN_FAILURE; });
    EXPECT_EQ(endScan(), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre(performanceLine(53), performanceLine(50), "answered 0"));
    EXPECT_THAT(scanner.take(), ElementsAre("endJobScanner", "HScanGo", "startJobScanner"));

    // The new job runs, and is still the client's.
    inCallback = nullptr;
    EXPECT_EQ(scanner.send(kDone), ERROR_SUCCESS);
    EXPECT_EQ(endScan(), ERROR_SUCCESS);
}

} // namespace
} // namespace tavdex::test
