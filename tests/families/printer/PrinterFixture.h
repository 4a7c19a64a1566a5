#pragma once

#include "support/LibraryFixture.h"

namespace tavdex::test {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// A request that the simulated printers echo.
inline const std::string kPing = npa::packet(0x0700, "ping");

/// One printer that `client` has open, with the notifications in `events`. Whatever a test does to it, in the end the
/// library must have given back all that it borrowed.
template <class Base, DeviceHandle kHandle>
class PrinterFixture : public Base
{
protected:
    using Base::client;
    using Base::events;
    using Base::other;
    using Base::simulator;

    static constexpr DeviceHandle handle = kHandle;

    void SetUp() override
    {
        Base::SetUp();
        open();
    }

    void TearDown() override
    {
        Base::inCallback = nullptr;
        for (const ClientId id : {client, other})
            NyxClosePrinter(id, handle);
        EXPECT_EQ(simulator.openConnections(), 0);
        EXPECT_EQ(simulator.borrowed(), 0);
        Base::TearDown();
    }

    void open()
    {
        ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
        ASSERT_EQ(NyxRegisterForNotificationsPrinter(client, handle, NYX_CATEGORY_PRINTER, Base::onNotification), 0);
        printer.take();
    }

    static Status close(ClientId by = client) { return NyxClosePrinter(by, handle); }
    static Status startJob(ClientId by = client) { return Base::startJob(handle, by); }
    static Status write(std::string_view block, ClientId by = client) { return Base::write(handle, block, by); }
    static Status endJob(ClientId by = client) { return NyxEndJobPrinter(by, handle); }
    static Status cancelJob(ClientId by = client) { return NyxCancelJobPrinter(by, handle); }
    static Output exchange(std::string_view request) { return Base::exchange(NyxExchangeBidiPrinter, handle, request); }

    static void setJobString(const char* key, const char* value)
    {
        ASSERT_EQ(NyxSetJobStringPrinter(client, handle, key, value), ERROR_SUCCESS);
    }

    static void configure(const std::string& section, const std::string& name, std::uint32_t value)
    {
        registry::setLong(kLocalKey + section, name, value);
    }

    static std::uint32_t state()
    {
        std::uint32_t code = 0;
        EXPECT_EQ(NyxGetCurrentStatePrinter(client, handle, &code), ERROR_SUCCESS);
        return code;
    }

    /// The printer notification that a line of `events` tells of, in words.
    static std::string nameOf(const std::string& line)
    {
        const std::map<std::string, std::string> names = {{"1", "printing"},
                                                          {"2", "error"},
                                                          {"3", "idle"},
                                                          {"4", "starting"},
                                                          {"5", "data"},
                                                          {"6", "ending"},
                                                          {"7", "canceled"},
                                                          {"8 01000000", "printed"},
                                                          {"8 00000000", "timed-out"}};
        const std::string prefix = compose("notification ", handle, ' ', NYX_CATEGORY_PRINTER, ' ');
        const auto name = line.starts_with(prefix) ? names.find(line.substr(prefix.size())) : names.end();
        return name != names.end() ? name->second : line;
    }

    /// Those since the last call, as in "starting printing data".
    static std::string told()
    {
        std::string names;
        for (const std::string& line : events.take())
            names += (names.empty() ? "" : " ") + nameOf(line);
        return names;
    }

    /// The proof that the printer is in good order. Leaves the journal with that job alone.
    void expectNextJobPrintsWhole(ClientId by = client)
    {
        printer.clearRules();
        printer.takeJobs();
        printer.take();

        std::string data;
        for (int at = 0; at < 100'000; ++at)
            data += static_cast<char>(at * 7 + at / 256);
        data += kEndOfJob;

        ASSERT_EQ(startJob(by), ERROR_SUCCESS);
        EXPECT_EQ(write(data.substr(0, 65'536), by), ERROR_SUCCESS);
        EXPECT_EQ(write(data.substr(65'536), by), ERROR_SUCCESS);
        EXPECT_EQ(endJob(by), ERROR_SUCCESS);

        const std::vector<PrintJob> jobs = printer.takeJobs();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_TRUE(jobs[0].data == data) << jobs[0].size << " bytes arrived";
        EXPECT_TRUE(jobs[0].ended && jobs[0].closed && !jobs[0].canceled);
    }

    SimulatedDevice printer = simulator[handle];
};

} // namespace tavdex::test
