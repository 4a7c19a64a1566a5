#pragma once

// The library as a client meets it: installed in a sandbox, with the simulated devices behind it.
//
//     using HidTest = LibraryFixture;
//     TEST_F(HidTest, Reports)
//     {
//         ASSERT_EQ(NyxOpenHid(client, kHid), ERROR_SUCCESS);
//         ASSERT_EQ(NyxRegisterForReportsHid(client, kHid, onData), ERROR_SUCCESS);
//         simulator[kHid].send("button");
//         EXPECT_THAT(events.take(), ElementsAre("data 601 button"));
//     }
//
// These fixtures serve the tests that call the DLL. Those that link its code directly take theirs from DirectFixture.h.

#include "support/Journal.h"
#include "support/Sandbox.h"
#include "support/Simulator.h"
#include "tavdex/nyx.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavdex::test {

/// What a call with an output buffer answered. After a success, `value` is what it wrote, a text without its zero.
struct Output
{
    Status status = ERROR_SUCCESS;
    std::string value = {};

    bool operator==(const Output&) const = default;
    friend void PrintTo(const Output& output, std::ostream* stream);
};

inline Output ok(std::string value)
{
    return {ERROR_SUCCESS, std::move(value)};
}

inline Output failed(Status status)
{
    return {status};
}

/// Installed, with empty stores, and not yet initialized.
class InstalledFixture : public testing::Test
{
public:
    // Callbacks that write to `events`. Bytes show as text when they are all printable, else in hexadecimal, and not at
    // all when there are none. A line for any client but `client` ends in " to other", or " to " and the id.

    /// "found HANDLE"
    static void onDevice(ClientId to, DeviceHandle handle);
    /// "found HANDLE PRINTOBJECT PORT"
    static void onWindowsDevice(ClientId to, DeviceHandle handle, const char* printObject, const char* port);
    /// "notification HANDLE CATEGORY ID BYTES"
    static void onNotification(DeviceHandle handle, std::uint32_t category, std::uint32_t id, const std::uint8_t* bytes,
                               std::uint32_t size, ClientId to);
    /// "alert HANDLE BYTES"
    static void onAlert(DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size, ClientId to);
    /// "scan HANDLE MASK BYTES"
    static void onScannerData(ClientId to, std::uint32_t reserved, DeviceHandle handle, std::uint32_t mask,
                              const std::uint8_t* bytes, std::uint32_t size);
    /// "data HANDLE BYTES"
    static void onData(ClientId to, DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size);
    /// "card REPORT"
    static void onCardReport(const char* report);

    /// Bytes as those lines show them.
    static std::string show(std::string_view bytes);

    static inline Journal events;
    /// When set, it runs inside each of those callbacks, after the line is written. Set it while no event is under way.
    static inline std::function<void(const std::string& line)> inCallback;
    /// Two clients.
    static inline ClientId client;
    static inline ClientId other;

protected:
    InstalledFixture();
    void TearDown() override;

    /// `NyxInitialize`, and the `NyxUninitialize` that goes with it, if it is still due. The end of the test stops too.
    void start();
    void stop();

    /// As a discovery would, but unseen by the simulator's journals and without the computer's one discovery mutex.
    void store(DeviceHandle handle) const;
    void storeCatalog() const;

    // Exports with an output buffer, called as `client` with room to spare.

    using StringGetter = decltype(NyxGetStringPrinter);
    using Exchange = decltype(NyxExchangeBidiPrinter);

    static Output getString(StringGetter& getter, DeviceHandle handle, const char* key);
    static Output exchange(Exchange& exchange, DeviceHandle handle, std::string_view request);
    static Output getCache(DeviceHandle handle);

    /// The job "letter" of "user" at "pc", on the queue "Queue", with the spooler's id 7.
    static Status startJob(DeviceHandle handle, ClientId by = client);
    static Status write(DeviceHandle handle, std::string_view block, ClientId by = client);

    Sandbox sandbox;
    Simulator simulator;

private:
    bool started_ = false;
};

/// Initialized, with every device of the catalog in its store. What must be set before the library starts, such as
/// `registry::switchLogOn()`, belongs in the constructor of a derived fixture.
class LibraryFixture : public InstalledFixture
{
protected:
    void SetUp() override
    {
        storeCatalog();
        start();
    }
};

} // namespace tavdex::test
