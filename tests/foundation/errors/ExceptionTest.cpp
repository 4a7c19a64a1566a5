/*
 * Checks the text that an exception shows, the place that it records, and the status that statusOf
 * makes of whatever is thrown.
 */
#include "foundation/errors/Exception.h"

#include <gmock/gmock.h>

#include <windows.h>

namespace tavdex::test {
namespace {

using testing::MatchesRegex;

TEST(ExceptionTest, ReadsAsOneLineWithoutThePartsThatAreMissing)
{
    EXPECT_EQ(Win32Exception("m", ERROR_SUCCESS).toString(), "m");
    EXPECT_EQ(Win32Exception("m", ERROR_SUCCESS, "x", 7).toString(), "file:x:7: m");
    // The code is shown as a signed number, and the base class adds no system message to it.
    EXPECT_EQ(Exception("m", 0xFFFFFFFF).toString(), "m: -1");
    EXPECT_EQ(Win32Exception("m", ERROR_FILE_NOT_FOUND, "x", 7).toString(), "file:x:7: m: Win32(2) File not found.");
    EXPECT_THAT(Win32Exception("m", 55555).getCodeText(), MatchesRegex("Win32\\(55555\\) Error getting message:\\d+"));
}

TEST(ExceptionTest, NamesThePlaceOfTheThrow)
{
    try {
        // Leaves code 6 for throwLastError to pick up; the place is shown as the file's name
        // without directory or extension.
        SetLastError(ERROR_INVALID_HANDLE);
        throwLastError("m");
    } catch (const Win32Exception& exception) {
        EXPECT_THAT(exception.toString(), MatchesRegex("file:ExceptionTest:\\d+: m: Win32\\(6\\) .+"));
    }
}

TEST(ExceptionTest, NothingThatIsThrownPassesForSuccess)
{
    EXPECT_EQ(statusOf([]() -> Status { throwWin32("m", ERROR_BUSY); }), ERROR_BUSY);
    // Passing on a thrown code of 0 would tell the caller that the call had worked.
    EXPECT_EQ(statusOf([]() -> Status { throwWin32("m", ERROR_SUCCESS); }), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(statusOf([]() -> Status { throw std::bad_alloc(); }), ERROR_OUTOFMEMORY);
    EXPECT_EQ(statusOf([]() -> Status { throw "a plain text"; }), ERROR_INTERNAL_ERROR);
}

} // namespace
} // namespace tavdex::test
