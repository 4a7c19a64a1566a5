/*
 * Checks what the logger writes, when it reads its switches again, and how it behaves with several
 * threads, several processes and failures. The switches are registry values that the logger
 * remembers for a while, so a test usually changes them, advances the fake clock by kSwitchMaxAge,
 * logs, and takes the file's text, which also deletes the file. Two roles run as child processes:
 * one because disabling lasts as long as its process, the other to let two processes write to one
 * file.
 */
#include "foundation/Background.h"
#include "foundation/Thrown.h"
#include "foundation/log/Log.h"
#include "foundation/log/Logger.h"
#include "foundation/system/Paths.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/FoundationFixture.h"
#include "support/heap/CheckedHeap.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tavdex::test {
namespace {

using testing::MatchesRegex;

const std::string kSwitches = kLocalKey + "Logger";
const std::string kClockPattern = R"(\d\d\d\d/\d\d/\d\d-\d\d:\d\d:\d\d\.\d\d\d )";

class LoggerTest : public FoundationFixture
{
protected:
    // Turns the clock in the header off before the logger exists, so that most tests can compare
    // whole lines exactly.
    LoggerTest()
    {
        registry::setLong(kSwitches, "Clocktime_In_Header", 0);
        Logger::createInstance();
    }

    ~LoggerTest() override { Logger::destroyInstance(); }

    // Ages the logger's remembered switches to their limit after writing the new ones, so that the
    // next statement reads the registry again.
    void setSwitches(std::initializer_list<std::pair<const char*, std::uint32_t>> switches)
    {
        for (const auto& [name, value] : switches)
            registry::setLong(kSwitches, name, value);
        clock.advance(Logger::kSwitchMaxAge);
    }

    /// The log since the last call.
    std::string takeLog()
    {
        const std::string text = sandbox.readLog();
        BasicLogger::getInstance().deleteLogFile();
        return text;
    }

    // Exists before the constructor's body creates the logger and outlasts the destructor's body
    // that destroys it, so the logger lives wholly under this clock.
    FakeClock clock;
};

TEST_F(LoggerTest, TheSwitchesChooseTheLevelsOfEachComponent)
{
    // The digits in `levels` are the levels expected in the file. Errors pass in every row, even
    // with startLog at 0. Otherwise the masks add up: All 2 and Server 8 let 2 and 8 through
    // beside 1, which gives "128".
    const struct
    {
        std::uint32_t startLog, all, server;
        const char* levels;
    } cases[] = {
        {0, level::All, level::All, "1"},
        {1, level::All, 0, "128"},
        {1, 0, 0, "1"},
        {1, 0, 8, "18"},
        {1, 2, 0, "12"},
        {1, 2, 8, "128"},
    };
    for (const auto& [startLog, all, server, levels] : cases) {
        setSwitches({{"startLog", startLog}, {"All", all}, {"Server", server}});
        // Each level is logged as its own text, so error, trace and detail appear as 1, 2 and 8.
        for (const std::uint32_t each : {level::Error, level::Trace, level::Detail})
            logTo(component::Server, each, each);

        std::string expected;
        for (const char each : std::string_view(levels))
            expected += compose("Server          ", each, "\r\n");
        EXPECT_EQ(takeLog(), expected) << startLog << ' ' << all << ' ' << server;
    }
}

TEST_F(LoggerTest, AStatementThatIsSwitchedOffCostsNothingUntilItsSwitchIsReadAgain)
{
    // Too long for the buffer inside a std::string, so a copy would have to allocate and would be
    // counted.
    const std::string text(100, 'x');
    int evaluations = 0;
    // The callable is handed over without being called. Four statements take it, so a run that
    // writes adds 4 to `evaluations` and a silent one adds nothing.
    const auto runStatements = [&] {
        const auto costly = [&] { return ++evaluations; };
        TracedCall trace(text, costly);
        logDetail(text, HexBytes{asBytes(text)}, costly);
        trace.log(text, costly);
        trace.result(ERROR_BUSY, text, costly);
    };

    for (const char* off : {"startLog", "All"}) {
        SCOPED_TRACE(off);
        setSwitches({{"startLog", 1}, {"All", level::All}, {off, 0}});
        // This run makes the logger remember the switch as off. The change below it is then in the
        // registry but stays unseen.
        runStatements();
        registry::setLong(kSwitches, off, level::All);

        evaluations = 0;
        // Counted only after the run that read the switches, so the measurement covers statements
        // that rely on the remembered state.
        const std::size_t allocations = allocationCount();
        runStatements();
        // One unit short of the limit the old state still holds; the later advance by 1 reaches
        // the limit exactly, and the statements write.
        clock.advance(Logger::kSwitchMaxAge - 1);
        runStatements();
        EXPECT_EQ(allocationCount(), allocations);
        EXPECT_EQ(evaluations, 0);
        EXPECT_EQ(takeLog(), "");

        clock.advance(1);
        runStatements();
        EXPECT_GT(allocationCount(), allocations);
        EXPECT_EQ(evaluations, 4);
        EXPECT_NE(takeLog(), "");
    }
}

TEST_F(LoggerTest, AMissingOrWronglyTypedSwitchIsWrittenWithItsDefault)
{
    // Asking for a level is enough to make the logger write the missing startLog value, as 0.
    EXPECT_FALSE(isLogged(level::Detail));
    EXPECT_EQ(registry::getLong(kSwitches, "startLog"), 0);

    // A text where a number belongs counts as missing: it is overwritten with level::All, which is
    // why detail is on once startLog is 1.
    registry::setText(kSwitches, "All", "none");
    setSwitches({{"startLog", 1}});
    EXPECT_TRUE(isLogged(level::Detail));
    EXPECT_EQ(registry::getLong(kSwitches, "All"), level::All);
    EXPECT_EQ(registry::getLong(kSwitches, "Server"), 0);
}

TEST_F(LoggerTest, WithoutTheProductOnlyErrorsAreWrittenAndNoKeyIsMade)
{
    // Without the brand's key isLogged denies even errors, yet logError still writes. The last
    // check shows that no defaults were written, which would have made the key again.
    ASSERT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBrandKey.c_str()), ERROR_SUCCESS);
    EXPECT_FALSE(isLogged(level::Error));
    logDetail("detail");
    logError("error");
    EXPECT_EQ(takeLog(), "Server          error\r\n");
    EXPECT_FALSE(registry::keyExists(kBrandKey));
}

TEST_F(LoggerTest, TheHeaderShowsWhatIsSwitchedOn)
{
    setSwitches({{"Clocktime_In_Header", 1}, {"Proc_Id_In_Header", 1}, {"Thread_Id_In_Header", 1}});
    // The mask is 0, but an error passes anyway. The long name is neither cut nor padded, and one
    // space follows it.
    logTo(LoggerComponent("WiderThanItsColumn", 0), level::Error, "text");

    char ids[32];
    // Ids are in hexadecimal with at least four digits, so 0x2c would read 002c.
    std::snprintf(ids, sizeof ids, "pid=%04lx tid=%04lx ", GetCurrentProcessId(), GetCurrentThreadId());
    EXPECT_THAT(takeLog(), MatchesRegex(kClockPattern + ids + "WiderThanItsColumn text\r\n"));
}

TEST_F(LoggerTest, TracesIndentTheLinesOfTheirOwnThread)
{
    setSwitches({{"startLog", 1}});
    {
        // Every open trace moves the later lines of its thread by one space: "+outer" stands at 0,
        // "+inner" at 1 and "inner step=1" at 2. The background thread has no open trace, so
        // "elsewhere" is not indented.
        TracedCall outer("outer");
        {
            TracedCall inner("inner");
            inner.log(" step=", 1);
            Background([] { logDetail("elsewhere"); });
            // The result joins the closing line of the trace, as the signed number -1, and makes
            // no line of its own.
            inner.result(0xFFFFFFFF);
        }
        logDetail("between");
    }
    EXPECT_EQ(takeLog(), "Server          +outer\r\n"
                         "Server           +inner\r\n"
                         "Server            inner step=1\r\n"
                         "Server          elsewhere\r\n"
                         "Server           -inner rc=-1\r\n"
                         "Server           between\r\n"
                         "Server          -outer\r\n");
}

TEST_F(LoggerTest, ATraceWritesBothItsLinesOrNeither)
{
    {
        // The state at construction decides for both lines. This trace ends without a line because
        // it began without one, and "heard" writes its end although the switch is off by then.
        const TracedCall begunWhileOff("silent");
        setSwitches({{"startLog", 1}});
        const TracedCall begunWhileOn("heard");
        setSwitches({{"startLog", 0}});
    }
    EXPECT_EQ(takeLog(), "Server          +heard\r\nServer          -heard\r\n");
}

TEST_F(LoggerTest, AStatementNeverThrows)
{
    logError([]() -> int { throwWin32("m", ERROR_BUSY); });
    // A directory with the log file's name makes opening the file fail.
    std::filesystem::create_directory(sandbox.directory() / "tvdx.log");
    logError("to a file that cannot be opened");

    Logger::destroyInstance();
    logError("to no logger");
    // getInstance itself does throw without a logger, so the statement above had to keep that
    // failure to itself.
    EXPECT_EQ(thrownBy(BasicLogger::getInstance), Failure("BasicLogger::getInstance()", ERROR_INVALID_FUNCTION));
}

TEST_F(LoggerTest, TextFromOutsideCannotBeginALineOfItsOwn)
{
    using namespace std::string_literals;
    // The s suffix keeps the text going past its zero byte. Line ends, the zero, the escape
    // character and 7f are written as visible escapes; the tab stays as it is.
    const std::string fromDevice = "a\r\nServer          forged\0b\x1b[2J\x7f\tc"s;
    logError("model=", fromDevice);
    // The direct call escapes the text too, not only the statement functions.
    BasicLogger::getInstance().log(component::Server, level::Error, fromDevice);
    EXPECT_EQ(takeLog(), "Server          model=a\\r\\nServer          forged\\0b\\x1b[2J\\x7f\tc\r\n"
                         "Server          a\\r\\nServer          forged\\0b\\x1b[2J\\x7f\tc\r\n");
}

TEST_F(LoggerTest, WithoutAnAllUsersProfileTheLogStandsAtTheRootOfTheWindowsDrive)
{
    char windows[MAX_PATH];
    // The first three characters, such as C:\, are the root, so the path has to be longer than
    // that.
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 3u);
    const std::filesystem::path atTheRoot = std::string(windows, 3) + "tvdx.log";
    std::filesystem::remove(atTheRoot);

    Logger::destroyInstance();
    // Cleared between destroying the old logger and creating the new one, which therefore chooses
    // its path without the variable.
    SetEnvironmentVariableA("ALLUSERSPROFILE", nullptr);
    EXPECT_EQ(getAllUsersProfileDirectory(), "");
    Logger::createInstance();
    logError("at the root");

    std::ifstream file(atTheRoot, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Closed first, because an open stream would normally keep Windows from deleting the file.
    file.close();
    std::filesystem::remove(atTheRoot);
    EXPECT_EQ(text, "Server          at the root\r\n");
}

// Disabling lasts as long as the process, so it takes one of its own.
const ChildProcess::Role disabler("logDisabler", [](const std::string&) {
    Localize::createInstance(LoadLibraryA("tvdxcore.dll"));
    Logger::createInstance();
    logDetail("before");
    disableLogging();
    // Replacing the logger shows that the disabling is not kept in the instance: "after" is not
    // written, but the error is.
    Logger::destroyInstance();
    Logger::createInstance();
    logDetail("after");
    logError("error");
    return 0;
});

TEST_F(LoggerTest, OnceDisabledEvenANewLoggerWritesOnlyErrors)
{
    setSwitches({{"startLog", 1}});
    ASSERT_EQ(ChildProcess(disabler).wait(), 0);
    EXPECT_EQ(takeLog(), "Server          before\r\nServer          error\r\n");
}

constexpr int kLinesPerWriter = 200;

// The long run of one letter makes a line in which pieces of the other writer's text would show.
std::string textOfLine(char writer, int number)
{
    return compose(std::string(500, writer), number);
}

const ChildProcess::Role writer("logWriter", [](const std::string& argument) {
    Localize::createInstance(LoadLibraryA("tvdxcore.dll"));
    Logger::createInstance();

    // The argument is this writer's letter, the other one's, and a name of their own for meeting at the start.
    Event ready(true, false, argument[0] + argument.substr(2));
    // For "ab" and a name, this writer sets the event "a" plus the name and waits for "b" plus the
    // name; the other does the reverse. Neither writes before both are there, and a missing
    // partner ends the role with 1.
    ready.set();
    if (!Event(true, false, argument.substr(1)).wait(kLongEnough))
        return 1;
    for (int number = 0; number < kLinesPerWriter; ++number)
        logDetail(textOfLine(argument[0], number));
    return 0;
});

TEST_F(LoggerTest, TwoProcessesThatLogAtOnceLeaveOnlyWholeLines)
{
    setSwitches({{"startLog", 1}, {"Clocktime_In_Header", 1}});
    const std::string meeting = sandbox.directory().filename().string();
    // The parent keeps both events alive. Otherwise a writer that finished early could take its
    // set event with it, and the other would create a new, unset one and wait in vain.
    const Event keptForBoth[] = {{true, false, 'a' + meeting}, {true, false, 'b' + meeting}};
    ChildProcess a(writer, "ab" + meeting);
    ChildProcess b(writer, "ba" + meeting);
    ASSERT_EQ(a.wait(), 0);
    ASSERT_EQ(b.wait(), 0);

    // Only the length of the sample counts, which is 24.
    const std::size_t clockLength = std::strlen("2026/01/05-07:08:09.004 ");
    std::map<char, int> written;
    std::istringstream log(takeLog());
    for (std::string line; std::getline(log, line);) {
        ASSERT_THAT(line.substr(0, clockLength), MatchesRegex(kClockPattern));
        // The clock's 24 characters and the component's 16 come first, so position 100 lies well
        // inside the 500 letters.
        const char letter = line.at(100);
        // Lines of the two writers may alternate, but each writer's numbers have to rise from 0
        // without a gap. getline takes the line feed and leaves the carriage return.
        ASSERT_EQ(line.substr(clockLength), "Server          " + textOfLine(letter, written[letter]++) + '\r');
    }
    EXPECT_EQ(written, (std::map<char, int>{{'a', kLinesPerWriter}, {'b', kLinesPerWriter}}));
}

TEST_F(LoggerTest, APlainLoggerIsOnWhileItsFileExists)
{
    // No file exists yet, so detail is off. The error is written all the same and creates the
    // file, which the logger notices once its remembered state has reached kSwitchMaxAge.
    BasicLogger plain((sandbox.directory() / "plain.log").string(), 8);
    EXPECT_FALSE(plain.isEnabled(component::Hcp, level::Detail));

    // The refused width leaves 8 in force: "Hcp" is padded to 8 characters and one space follows.
    EXPECT_EQ(plain.setColumnWidth(0), ERROR_INVALID_PARAMETER);
    plain.log(component::Hcp, level::Error, "text");
    EXPECT_THAT(sandbox.readLog("plain.log"), MatchesRegex(kClockPattern + "Hcp      text\r\n"));
    clock.advance(BasicLogger::kSwitchMaxAge);
    EXPECT_TRUE(plain.isEnabled(component::Hcp, level::Detail));
}

} // namespace
} // namespace tavdex::test
