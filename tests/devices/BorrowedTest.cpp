/*
 * Checks that closeAndUnpersist cleans up when the close itself throws. The exception must come
 * back as a status, and the device must still be told to let the connection go and then to release
 * it.
 */
#include "devices/Borrowed.h"

#include <gmock/gmock.h>

#include <vector>

namespace tavdex::test {
namespace {

/// A device with one connection, which throws when it is closed.
struct DeviceThatCannotClose
{
    struct Connection : Connectable
    {
        Status doClose() override { throwWin32("close", ERROR_IO_DEVICE); }
    };

    Connectable* findOpenConnection(const std::string&) { return &connection; }
    bool borrowAgain(Connectable&) { return true; }
    Status closeConnection(Connectable& kept) { return kept.close(); }
    void persistConnection(Connectable*, bool keep) { calls.emplace_back(keep ? "keep" : "let go"); }
    void releaseConnection(Connectable*) { calls.emplace_back("release"); }

    Connection connection;
    std::vector<std::string> calls;
};

TEST(BorrowedTest, AConnectionWhoseCloseThrowsIsLetGoAllTheSame)
{
    DeviceThatCannotClose device;
    // Without this open the close would be refused before it reached doClose, and nothing would
    // throw.
    ASSERT_EQ(device.connection.open(), Status{ERROR_SUCCESS});

    EXPECT_EQ(closeAndUnpersist(device, connection::Bidi), Status{ERROR_IO_DEVICE});
    EXPECT_THAT(device.calls, testing::ElementsAre("let go", "release"));
}

} // namespace
} // namespace tavdex::test
