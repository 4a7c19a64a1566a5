#include "families/printer/PrinterFixture.h"

#include <future>

namespace tavdex::test {
namespace {

using testing::MatchesRegex;

using KelPrinterTest = PrinterFixture<LibraryFixture, kAioPrinter>;

TEST_F(KelPrinterTest, PrintsAWholeJob)
{
    const std::uint8_t jobId[] = {0xAB, 0xCD};
    ASSERT_EQ(NyxSetByteArrayPrinter(client, handle, NYX_PROPERTY_TRIPLET_JOB_ID, jobId, sizeof jobId), 0);

    expectNextJobPrintsWhole();
    EXPECT_THAT(printer.take(),
                ElementsAre("open print", "aioLock", "setJobId TripletJobId=ABCD0000", "setJobIdVisitor abcd0000",
                            "startJob", "startJobPrinter", "write 65536", "write 34472", "endJobVisitor",
                            "endJob JobId=1", "queryJobsCompleted", "aioUnlock", "close print"));
    EXPECT_EQ(told(), "starting printing data ending printed idle");
    EXPECT_EQ(printer.connection("print").holders, 0);
}

TEST_F(KelPrinterTest, ChoosesItsLock)
{
    const struct
    {
        bool inbox;
        std::uint32_t version;
        bool singleFunction;
        const char* optOut;
        Lines expected;
    } cases[] = {
        {false, 1, false, "x", {"aioLock", "aioUnlock"}},
        {false, 1, false, "1 and more than fits", {}},
        {false, 1, true, "0", {}},
        {true, 0, false, "", {"aioUnlock"}},
        {true, 1, true, "1", {"aioLegacyLock"}},
        {true, 2, true, "1", {"aioLock"}},
        {true, 5, true, "1", {"aioSwathLock"}},
    };
    for (const auto& [inbox, version, singleFunction, optOut, expected] : cases) {
        configure("Settings", "Inbox", inbox);
        configure("Runtime", "SingleFunctionPrinter", singleFunction);
        ASSERT_EQ(NyxSetLongPrinter(client, handle, NYX_PROPERTY_KEL_LOCK_VERSION, version), ERROR_SUCCESS);
        setJobString(NYX_PROPERTY_KEL_LOCK_PRINTER, optOut);
        setJobString(NYX_PROPERTY_KEL_UNLOCK_PRINTER, optOut);

        EXPECT_EQ(startJob(), ERROR_SUCCESS);
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        Lines locks = printer.take();
        std::erase_if(locks, [](const std::string& line) { return !line.starts_with("aio"); });
        EXPECT_EQ(locks, expected) << "version " << version << ", job string " << optOut;
    }
}

TEST_F(KelPrinterTest, SendsTheDateWithOneHostIdAndPrintsEvenWhenThatFails)
{
    configure("Settings", "KelPrinterDate", 1);
    printer.fail("setLastDate", ERROR_TIMEOUT);
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take()[2], MatchesRegex("setLastDate LastDate=\\d\\d\\d\\d+ KelPrinterHostId=............"));
    ASSERT_EQ(endJob(), ERROR_SUCCESS);

    registry::setValue(kLocalKey + "Settings", "KelPrinterHostId", REG_BINARY, asBytes("ABCDEF"));
    expectNextJobPrintsWhole();
    EXPECT_THAT(printer.take()[2], testing::EndsWith(" KelPrinterHostId=414243444546"));
}

TEST_F(KelPrinterTest, PassesAFirmwareUpdateThroughBare)
{
    setJobString(NYX_PROPERTY_FIRMWARE_UPDATE, "1");
    EXPECT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(write("image"), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(),
                ElementsAre("open print", "disableNpaWrapping", "startJobPrinter", "write 5", "close print"));
    EXPECT_EQ(exchange(kPing), ok(kPing));
}

TEST_F(KelPrinterTest, StaysOpenWhenAJobCannotStart)
{
    const auto expectRefusal = [&](Status status, const Lines& seen) {
        EXPECT_EQ(startJob(), status);
        EXPECT_EQ(printer.take(), seen);
        EXPECT_EQ(told(), "starting");
        EXPECT_EQ(exchange(kPing), ok(kPing));
        printer.take();
    };

    printer.fail("open print", ERROR_SHARING_VIOLATION);
    expectRefusal(ERROR_SHARING_VIOLATION, {"open print"});
    printer.answer("aioLock", "<AioLocked>0</AioLocked>");
    expectRefusal(ERROR_BUSY, {"open print", "aioLock", "close print"});
    printer.answer("aioLock", "");
    expectRefusal(ERROR_BUSY, {"open print", "aioLock", "close print"});
    printer.answer("aioLock", "garbage");
    expectRefusal(ERROR_INVALID_DATA, {"open print", "aioLock", "close print"});
    printer.ignore("startJob");
    expectRefusal(ERROR_TIMEOUT, {"open print", "aioLock", "startJob", "close print"});
    printer.answer("startJob", "garbage");
    expectRefusal(ERROR_INVALID_DATA, {"open print", "aioLock", "startJob", "close print"});
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, ComesBackOpenForExchangesFromASequenceThatThrows)
{
    const auto expectOpen = [&] {
        EXPECT_EQ(state(), NYX_PRINTER_IDLE);
        EXPECT_FALSE(printer.connection("print").open);
        EXPECT_EQ(exchange(kPing), ok(kPing));
    };

    const std::uint8_t jobId[] = {0xAB};
    ASSERT_EQ(NyxSetByteArrayPrinter(client, handle, NYX_PROPERTY_TRIPLET_JOB_ID, jobId, sizeof jobId), 0);
    // Also when what is thrown carries the code of a printer that rejects the job.
    for (const Status thrown : {ERROR_GEN_FAILURE, ERROR_BAD_COMMAND}) {
        printer.raise("setJobIdVisitor", thrown);
        EXPECT_EQ(startJob(), thrown);
        expectOpen();
    }

    // The end breaks off while it cancels a job cut short, before it would allow exchanges again.
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    ASSERT_EQ(write("page"), ERROR_SUCCESS);
    printer.raise("nulls", ERROR_GEN_FAILURE);
    EXPECT_EQ(endJob(), ERROR_GEN_FAILURE);
    expectOpen();
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, SwallowsARejectedJob)
{
    printer.reject("startJob");
    EXPECT_EQ(startJob(), ERROR_SUCCESS);
    std::uint32_t written = 0;
    EXPECT_EQ(NyxWritePrinter(client, handle, asBytes("page").data(), 4, &written), ERROR_SUCCESS);
    EXPECT_EQ(written, 4);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);

    EXPECT_THAT(printer.take(), ElementsAre("open print", "aioLock", "startJob", "flushPrintBufferVisitor",
                                            "queryJobsCompleted", "aioUnlock", "close print"));
    EXPECT_EQ(told(), "starting canceled printed idle");
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, RecoversFromAFailedWrite)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    printer.fail("write", ERROR_OUT_OF_PAPER, 2);
    EXPECT_EQ(write("one"), ERROR_OUT_OF_PAPER);
    EXPECT_EQ(write("one"), ERROR_OUT_OF_PAPER);
    EXPECT_EQ(state(), NYX_PRINTER_ERROR);
    EXPECT_EQ(exchange(kPing), failed(ERROR_BUSY));
    EXPECT_EQ(write("one"), ERROR_SUCCESS);
    EXPECT_EQ(state(), NYX_PRINTER_PRINTING);
    EXPECT_EQ(write(kEndOfJob), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);

    EXPECT_EQ(printer.takeJobs().at(0).data, "one" + kEndOfJob);
    EXPECT_EQ(told(), "starting printing data error printing data ending printed idle");
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, TakesACancelFromAnotherThreadDuringAWrite)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    printer.take();
    printer.hold("write");
    auto writing = std::async(std::launch::async, [] { return write("one"); });
    ASSERT_TRUE(printer.waitFor("write"));
    EXPECT_EQ(cancelJob(other), ERROR_SUCCESS);
    printer.release();
    EXPECT_EQ(writing.get(), ERROR_SUCCESS);

    EXPECT_EQ(write(kEndOfJob), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("write 3", "flushPrintBufferVisitor", "nulls", "endJobVisitor",
                                            "endJob JobId=1", "queryJobsCompleted", "aioUnlock", "close print"));
    EXPECT_EQ(told(), "starting printing data canceled printed idle");
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, CancelsTheJobWhoseConnectionIsLost)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(write("one"), ERROR_SUCCESS);
    EXPECT_EQ(printer.dropConnection(), ERROR_SUCCESS);
    EXPECT_EQ(write("two"), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);

    const PrintJob job = printer.takeJobs().at(0);
    EXPECT_EQ(job.data, "one");
    EXPECT_TRUE(job.canceled);

    // Between jobs, it cancels nothing.
    EXPECT_EQ(printer.dropConnection(), ERROR_SUCCESS);
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, FlushesOnlyAJobThatWasCutShort)
{
    const struct
    {
        Lines blocks;
        bool flushed;
    } cases[] = {
        {{"page" + kEndOfJob}, false}, {{}, false},          {{kEndOfJob + "x"}, true},
        {{kEndOfJob, "more"}, true},   {{kEndOfJob}, false}, {{kEndOfJob.substr(1)}, true},
    };
    for (const auto& [blocks, flushed] : cases) {
        ASSERT_EQ(startJob(), ERROR_SUCCESS);
        for (const std::string& block : blocks)
            EXPECT_EQ(write(block), ERROR_SUCCESS);
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        EXPECT_EQ(printer.takeJobs().at(0).canceled, flushed) << testing::PrintToString(blocks);
    }
}

TEST_F(KelPrinterTest, ServesASecondClientOnceTheFirstHasLeftItsJob)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(write("one"), ERROR_SUCCESS);
    EXPECT_EQ(NyxOpenPrinter(other, handle), ERROR_SUCCESS);
    EXPECT_EQ(startJob(other), ERROR_ACCESS_DENIED);
    EXPECT_EQ(write("intruder", other), ERROR_ACCESS_DENIED);
    EXPECT_EQ(endJob(other), ERROR_ACCESS_DENIED);
    printer.take();

    EXPECT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("nulls", "endJobVisitor", "endJob JobId=1", "queryJobsCompleted",
                                            "aioUnlock", "close print"));
    expectNextJobPrintsWhole(other);
}

TEST_F(KelPrinterTest, GivesTheDeviceBackAtTheLastCloseDuringAJob)
{
    const std::string idle = npa::cacheReply({{17, bytesOf({0})}});
    printer.answerRaw("queryAll", idle);
    ASSERT_EQ(exchange(npa::queryAll()), ok(idle));
    ASSERT_EQ(startJob(other), ERROR_SUCCESS);
    // A reader of the cache keeps the printer alive, so that what it has stored can be seen after the close.
    printer.hold("cacheVisitor");
    auto reading = std::async(std::launch::async, [] { return getCache(handle); });
    ASSERT_TRUE(printer.waitFor("cacheVisitor"));
    printer.take();

    EXPECT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("aioUnlock", "close print", "close bidi"));
    EXPECT_EQ(printer.connection("print").holders + printer.connection("bidi").holders, 0);
    EXPECT_EQ(exchange(npa::queryAll()), ok(idle));
    printer.release();
    EXPECT_EQ(reading.get().status, ERROR_SUCCESS);

    open();
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, UnlocksAtTheLastCloseDuringAJobOnlyWhereItsEndWould)
{
    for (const char* key : {NYX_PROPERTY_FIRMWARE_UPDATE, NYX_PROPERTY_KEL_UNLOCK_PRINTER}) {
        SCOPED_TRACE(key);
        setJobString(key, "1");
        ASSERT_EQ(startJob(other), ERROR_SUCCESS);
        printer.take();
        EXPECT_EQ(close(), ERROR_SUCCESS);
        EXPECT_THAT(printer.take(), ElementsAre("close print", "close bidi"));
        open();
    }
}

TEST_F(KelPrinterTest, GivesALateReplyToNobody)
{
    const std::string pong = npa::packet(0x0701, "pong");
    printer.answerLate("raw");
    EXPECT_EQ(exchange(kPing), failed(ERROR_TIMEOUT));
    printer.release();
    EXPECT_EQ(exchange(pong), ok(pong));

    // Nor to the exchange that is waiting when it comes.
    printer.take();
    printer.hold("raw");
    auto waiting = std::async(std::launch::async, [&] { return exchange(pong); });
    ASSERT_TRUE(printer.waitFor("raw"));
    printer.send(kPing);
    printer.release();
    EXPECT_EQ(waiting.get(), ok(pong));
    expectNextJobPrintsWhole();
}

TEST_F(KelPrinterTest, WaitsForAReplyAsLongAsConfiguredOrAskedForOnce)
{
    const auto nextTimeout = [&] {
        EXPECT_EQ(exchange(kPing), ok(kPing));
        return printer.last("raw").timeout;
    };

    EXPECT_EQ(nextTimeout(), 4000);
    configure("Settings", "BidiTimeout", 9000);
    ASSERT_EQ(NyxSetStringPrinter(client, handle, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "30000"), ERROR_SUCCESS);
    EXPECT_EQ(nextTimeout(), 30'000);
    EXPECT_EQ(nextTimeout(), 9000);

    // A negative time-out asks for none of its own, and so does one beyond 32 bits, whichever way it wraps.
    for (const char* negative : {"-1", "3000000000", "-3000000000", "-4294967295"}) {
        ASSERT_EQ(NyxSetStringPrinter(client, handle, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, negative), ERROR_SUCCESS);
        EXPECT_EQ(nextTimeout(), 9000) << negative;
    }
}

std::string cacheWith(const npa::Entries& entries)
{
    return npa::cacheReply(entries).substr(8);
}

TEST_F(KelPrinterTest, AsksThePrinterForTheCacheThatItsTransportDoesNotKeep)
{
    const Output cache = ok(npa::cacheReply().substr(8));
    EXPECT_EQ(getCache(handle), cache);
    EXPECT_THAT(printer.take(), ElementsAre("cacheVisitor"));

    printer.answer("cacheVisitor", std::string(2000, 'x'), 2);
    EXPECT_EQ(getCache(handle), failed(ERROR_TIMEOUT));

    ASSERT_EQ(close(), ERROR_SUCCESS);
    printer.take();
    printer.fail("cacheVisitor", ERROR_INVALID_FUNCTION);
    EXPECT_EQ(getCache(handle), cache);
    EXPECT_THAT(printer.take(), ElementsAre("cacheVisitor", "open bidi", "queryAll", "close bidi"));
}

TEST_F(KelPrinterTest, KeepsTheStoredCacheCurrentDuringAJob)
{
    printer.fail("cacheVisitor", ERROR_INVALID_FUNCTION, kAlways);
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(getCache(handle), failed(ERROR_INVALID_FUNCTION));
    ASSERT_EQ(endJob(), ERROR_SUCCESS);

    printer.answerRaw("queryAll", npa::cacheReply({{17, bytesOf({0})}, {18, "aa"}, {19, "b"}}));
    ASSERT_EQ(exchange(npa::queryAll()).status, ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert), ERROR_SUCCESS);
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    printer.send(npa::statusAlert({{18, "AA"}, {19, "too long"}, {300, "unknown"}}));
    EXPECT_EQ(getCache(handle), ok(cacheWith({{17, bytesOf({1})}, {18, "AA"}, {19, "b"}})));
    ASSERT_EQ(endJob(), ERROR_SUCCESS);

    // A query that the transport cannot carry is answered from there too, or told how much room that takes.
    const std::string stored = npa::cacheReply({{17, bytesOf({0})}, {18, "AA"}, {19, "b"}});
    const std::string query = npa::queryAll();
    printer.fail("queryAll", ERROR_INVALID_FUNCTION, kAlways);
    EXPECT_EQ(exchange(query), ok(stored));
    std::uint8_t small[4];
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxExchangeBidiPrinter(client, handle, asBytes(query).data(), query.size(), small, sizeof small, &needed),
              ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, stored.size());
}

} // namespace
} // namespace tavdex::test
