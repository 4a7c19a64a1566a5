// The all-in-one printer's retries and time limits, on a clock that takes no time.

#include "families/printer/PrinterFixture.h"
#include "support/DirectFixture.h"
#include "tasks/kel/KelStartPrintJobTask.h"

#include <future>

namespace tavdex::test {
namespace {

class KelPausesTest : public PrinterFixture<FakeClockFixture, kAioPrinter>
{
protected:
    KelPausesTest() { clock.letWaitsRunOut(); }

    void startWith(const std::string& block)
    {
        ASSERT_EQ(startJob(), ERROR_SUCCESS);
        ASSERT_EQ(write(block), ERROR_SUCCESS);
        printer.take();
        events.take();
        clock.pauses.take();
    }
};

TEST_F(KelPausesTest, PausesWhenTheTransportsBufferStaysFull)
{
    startWith("one");
    printer.fail("write", ERROR_INSUFFICIENT_BUFFER, 2);
    EXPECT_EQ(write("two"), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_THAT(clock.pauses.take(), IsEmpty());
    EXPECT_EQ(write("two"), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_THAT(clock.pauses.take(), ElementsAre("wait 1000"));
}

TEST_F(KelPausesTest, EndsTheJobOfASilentPrinter)
{
    startWith(kEndOfJob);
    printer.ignore(kAnyExchange, kAlways);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);

    EXPECT_EQ(clock.pauses.take(), Lines(20, "wait 1500"));
    const Lines seen = printer.take();
    EXPECT_THAT(seen, Contains("endJob JobId=1").Times(20));
    EXPECT_THAT(seen, Not(Contains("queryJobsCompleted")));
    EXPECT_EQ(told(), "ending printed idle");
    expectNextJobPrintsWhole();
}

TEST_F(KelPausesTest, BoundsTheZerosOfACancel)
{
    const struct
    {
        Status status;
        int writes;
    } cases[] = {{ERROR_SUCCESS, 256}, {ERROR_GEN_FAILURE, 5}, {ERROR_TIMEOUT, 61}, {ERROR_ALREADY_EXISTS, 61}};
    for (const auto& [status, writes] : cases) {
        startWith("cut short");
        if (status == ERROR_SUCCESS)
            printer.ignore("nulls", kAlways);
        else
            printer.fail("nulls", status, kAlways);
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        EXPECT_EQ(std::ranges::count(printer.take(), "nulls"), writes) << status;
        printer.clearRules();
    }

    startWith("cut short");
    printer.fail("nulls", ERROR_TIMEOUT, 2);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_THAT(clock.pauses.take(), ElementsAre("wait 1000", "wait 1000", "wait 50"));
    expectNextJobPrintsWhole();
}

TEST_F(KelPausesTest, PollsForTheTrueEndAsLongAsAskedAlsoWhenTheTickCountWraps)
{
    configure("Settings", "TeojDuration", 3000);
    printer.answer("queryJobsCompleted", "not yet", kAlways);
    const std::pair<const char*, std::size_t> cases[] = {{"", 3}, {"5000", 5}, {"-1", 0}};
    for (const auto& [duration, polls] : cases) {
        setJobString(NYX_PROPERTY_TEOJ_DURATION, duration);
        startWith(kEndOfJob);
        clock.advance(0 - Clock::now() - 1500);
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        EXPECT_EQ(clock.pauses.take(), Lines(polls, "wait 1000")) << duration;
        EXPECT_EQ(told(), "ending timed-out idle");
    }
}

TEST_F(KelPausesTest, APowerOnResetEndsThePolling)
{
    startWith(kEndOfJob);
    printer.fail("queryJobsCompleted", ERROR_TIMEOUT);
    printer.answerRaw("queryJobsCompleted", npa::powerOnResetAlert());
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), Contains("queryJobsCompleted").Times(2));
    EXPECT_EQ(told(), "ending printed idle");
}

using KelTearDownTest = PrinterFixture<FakeClockFixture, kAioPrinter>;

TEST_F(KelTearDownTest, CutsShortAPauseBeforeThePrinterIsAskedAgain)
{
    configure("Settings", "TeojInterval", 20'000);
    // The printer numbers the jobs, one for each case. None of them is asked for again. A write that finds the buffer
    // full a second time pauses before it answers.
    const struct
    {
        std::string block;
        std::function<void()> rule;
        const char* pause;
        Lines seen;
        std::function<Status()> call = [] { return endJob(); };
        Status answer = ERROR_SUCCESS;
    } cases[] = {
        {kEndOfJob,
         [&] { printer.answer("queryJobsCompleted", "not yet", kAlways); },
         "wait 20000",
         {"endJobVisitor", "endJob JobId=1", "queryJobsCompleted", "aioUnlock", "close print"}},
        {kEndOfJob,
         [&] { printer.fail("endJob", ERROR_TIMEOUT, kAlways); },
         "wait 1500",
         {"endJobVisitor", "endJob JobId=2", "aioUnlock", "close print"}},
        {"cut short",
         [&] { printer.fail("nulls", ERROR_TIMEOUT, kAlways); },
         "wait 1000",
         {"nulls", "endJobVisitor", "endJob JobId=3", "aioUnlock", "close print"}},
        {"printed",
         [&] { printer.fail("write", ERROR_INSUFFICIENT_BUFFER, kAlways); },
         "wait 1000",
         {"write 4", "write 4"},
         [] {
             EXPECT_EQ(write("full"), ERROR_INSUFFICIENT_BUFFER);
             return write("full");
         },
         ERROR_INSUFFICIENT_BUFFER},
    };
    for (const auto& [block, rule, pause, seen, call, answer] : cases) {
        ASSERT_EQ(startJob(), ERROR_SUCCESS);
        ASSERT_EQ(write(block), ERROR_SUCCESS);
        rule();
        printer.take();
        clock.pauses.take();

        const Milliseconds begun = Clock::now();
        auto ending = std::async(std::launch::async, call);
        EXPECT_TRUE(clock.pauses.waitFor(pause)) << pause;
        stop();
        EXPECT_EQ(ending.get(), answer) << pause;
        // The tear-down ended the pause, not the time: none has passed.
        EXPECT_EQ(Clock::since(begun), 0) << pause;
        EXPECT_EQ(printer.take(), seen) << pause;

        printer.clearRules();
        start();
        open();
    }

    // Each new start lets a pause last its whole length again.
    clock.letWaitsRunOut();
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    ASSERT_EQ(write(kEndOfJob), ERROR_SUCCESS);
    printer.fail("endJob", ERROR_TIMEOUT, kAlways);
    clock.pauses.take();
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_EQ(clock.pauses.take(), Lines(20, "wait 1500"));
}

TEST(KelLastDateTest, CountsWholeDaysSince2002)
{
    EXPECT_EQ(KelStartPrintJobTask::toLastDate(0), 0);
    EXPECT_EQ(KelStartPrintJobTask::toLastDate(1'009'929'599), 0);
    EXPECT_EQ(KelStartPrintJobTask::toLastDate(1'704'110'400), 8035);
}

} // namespace
} // namespace tavdex::test
