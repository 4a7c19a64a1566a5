// What the library costs, each figure as a ratio to a floor: the least that the system asks for comparable work. The
// devices discard data and answer at once, and the log is off. Every step is checked, since a call that fails is fast.
// The program fails when a step does, and never for a figure.

#include "bench/Comparison.h"
#include "support/ChildProcess.h"
#include "support/Sandbox.h"
#include "support/Simulator.h"
#include "tavdex/nyx.h"

#include <psapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tavdex::bench {
namespace {

using namespace test;

constexpr std::uint32_t kKiB = 1024;
constexpr std::uint32_t kMiB = 1024 * kKiB;
constexpr std::uint32_t kGiB = 1024 * kMiB;
constexpr std::uint32_t kBlockSize = 64 * kKiB;
constexpr char kMicroseconds[] = "us";

constexpr char kPrinterStore[] = "PrinterStore";

void require(bool holds, const char* expectation)
{
    if (!holds)
        throw std::runtime_error(compose("expected ", expectation));
}

void check(Status status, const char* call)
{
    if (status != ERROR_SUCCESS)
        throw std::runtime_error(compose(call, " answered ", status));
}

UniqueKey openKey(const std::string& path, REGSAM access = KEY_READ)
{
    UniqueKey key;
    check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, Out(key)), "RegOpenKeyEx");
    return key;
}

/// The library, installed and initialized, with one client. It needs a `Sandbox` around it.
class Library : NonCopyable
{
public:
    Library()
    {
        registry::createKey(kLocalKey);
        for (const DeviceHandle printer : {kAioPrinter, kNpaLaser})
            registry::storeDevice(kPrinterStore, simulator[printer].properties());
        registry::storeDevice("HidStore", simulator[kHid].properties());
        check(NyxGetClientId(&client), "NyxGetClientId");
        check(NyxInitialize(), "NyxInitialize");
    }

    ~Library() { NyxUninitialize(); }

    const Simulator simulator{Recording::Nothing};
    ClientId client = 0;
};

class Job
{
public:
    Job(const Library& library, DeviceHandle printer) : library_(library), printer_(printer)
    {
        check(NyxOpenPrinter(library_.client, printer_), "NyxOpenPrinter");
        check(NyxStartJobPrinter(library_.client, printer_, 1, "Queue", "pc", "letter", "user"), "NyxStartJobPrinter");
    }

    void write(Bytes block)
    {
        const auto size = static_cast<std::uint32_t>(block.size());
        std::uint32_t written = 0;
        check(NyxWritePrinter(library_.client, printer_, block.data(), size, &written), "NyxWritePrinter");
        require(written == size, "a block to be written whole");
        size_ += size;
    }

    void end()
    {
        // Without it, an all-in-one printer's job counts as broken off.
        constexpr std::uint8_t kEndOfJob[] = {0x1B, 0x2A, 0x82, 0, 0, 0, 0, 0xAC};
        write(kEndOfJob);

        // The writes of a canceled job succeed too, so only the printer can tell.
        const std::vector<PrintJob> jobs = library_.simulator[printer_].takeJobs();
        require(jobs.size() == 1 && jobs[0].size == size_, "every byte to reach the printer");
        check(NyxEndJobPrinter(library_.client, printer_), "NyxEndJobPrinter");
        check(NyxClosePrinter(library_.client, printer_), "NyxClosePrinter");
    }

private:
    const Library& library_;
    DeviceHandle printer_;
    std::uint64_t size_ = 0;
};

std::vector<std::uint8_t> makeBlock()
{
    return std::vector<std::uint8_t>(kBlockSize, 'x');
}

void allocateAndCopy(Bytes block)
{
    const auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(block.size());
    // Else the compiler may know the bytes, and fill instead of copying.
    keep(block.data());
    std::memcpy(copy.get(), block.data(), block.size());
    keep(copy.get());
}

void measureWrite(const char* name, DeviceHandle printer)
{
    constexpr int kBatch = 100;
    const Library library;
    const std::vector<std::uint8_t> block = makeBlock();

    Job job(library, printer);
    compare(
        name, kMicroseconds, [&] { return timeEach(kBatch, [&] { job.write(block); }); },
        [&] { return timeEach(kBatch, [&] { allocateAndCopy(block); }); });
    job.end();
}

void startAndJoinThread()
{
    const UniqueHandle thread(CreateThread(
        nullptr, 0, [](void*) -> DWORD { return 0; }, nullptr, 0, nullptr));
    require(thread && WaitForSingleObject(thread.get(), INFINITE) == WAIT_OBJECT_0, "a thread to run");
}

void measureExchange()
{
    const Library library;
    const std::string ping = npa::packet(0x0700, "ping");
    const auto exchange = [&] {
        std::uint8_t reply[256];
        std::uint32_t size = 0;
        check(NyxExchangeBidiPrinter(library.client, kAioPrinter, asBytes(ping).data(), ping.size(), reply,
                                     sizeof reply, &size),
              "NyxExchangeBidiPrinter");
        require(asText({reply, size}) == ping, "the printer's echo");
    };

    check(NyxOpenPrinter(library.client, kAioPrinter), "NyxOpenPrinter");
    compare(
        "exchange", kMicroseconds, [&] { return timeEach(1, exchange); },
        [] { return timeEach(1, startAndJoinThread); });
    check(NyxClosePrinter(library.client, kAioPrinter), "NyxClosePrinter");
}

void measureReport()
{
    // Enough that waking the transport's thread, once for all of them, hardly counts.
    constexpr int kReports = 5000;
    constexpr int kKeys = 20;
    static std::atomic<int> received;
    const auto onReport = [](ClientId, DeviceHandle, const std::uint8_t* bytes, std::uint32_t size) {
        received += asText({bytes, size}) == kButtonReport;
    };

    const Library library;
    const SimulatedDevice hid = library.simulator[kHid];
    const auto sendReports = [&] {
        check(hid.send(kButtonReport, kReports), "a report");
        require(received.exchange(0) == kReports, "every report to reach the callback");
    };

    check(NyxOpenHid(library.client, kHid), "NyxOpenHid");
    check(NyxRegisterForReportsHid(library.client, kHid, onReport), "NyxRegisterForReportsHid");
    compare(
        "report", kMicroseconds, [&] { return timeEach(1, sendReports) / kReports; },
        [] { return timeEach(kKeys, [] { openKey(kLocalKey); }); });
    check(NyxCloseHid(library.client, kHid), "NyxCloseHid");
}

/// Alerts from many printers at once meet in one place: their clients' callbacks run one at a time.
void measureAlerts()
{
    // As many printers as there are transport threads that deliver at once.
    constexpr DeviceHandle kFirstPrinter = 201;
    constexpr int kPrinters = 16;
    constexpr int kAlerts = 800;
    constexpr std::uint32_t kExtensionAlerts = 0x400;
    static const std::string alert = npa::extensionAlert(1);
    static std::atomic<int> received;
    const auto onAlert = [](DeviceHandle, const std::uint8_t* bytes, std::uint32_t size, ClientId) {
        received += asText({bytes, size}) == alert;
    };

    const Library library;
    std::vector<SimulatedDevice> printers;
    for (DeviceHandle handle = kFirstPrinter; handle != kFirstPrinter + kPrinters; ++handle) {
        printers.push_back(library.simulator.add({handle, NYX_FAMILY_KEL_PRINTER, kAioMachine}));
        registry::storeDevice(kPrinterStore, printers.back().properties());
        check(NyxOpenPrinter(library.client, handle), "NyxOpenPrinter");
        check(NyxRegisterForAlertsPrinter(library.client, handle, kExtensionAlerts, onAlert),
              "NyxRegisterForAlertsPrinter");
    }

    // Microseconds for each alert, when the printers share that many out.
    const auto timeAlertsFrom = [&](std::span<const SimulatedDevice> senders) {
        const auto each = static_cast<std::uint32_t>(kAlerts / senders.size());
        const auto deliverAll = [&] {
            for (const SimulatedDevice& printer : senders)
                printer.inBackground().send(alert, each);
            for (const SimulatedDevice& printer : senders)
                check(printer.drain(), "an alert");
            require(received.exchange(0) == kAlerts, "every alert to reach its client");
        };
        return timeEach(1, deliverAll) / kAlerts;
    };
    compare(
        "alerts_contended", kMicroseconds, [&] { return timeAlertsFrom(printers); },
        [&] { return timeAlertsFrom(std::span(printers).first(1)); });

    for (DeviceHandle handle = kFirstPrinter; handle != kFirstPrinter + kPrinters; ++handle)
        check(NyxClosePrinter(library.client, handle), "NyxClosePrinter");
}

/// Has the store hold as many printers as a sample asks for, and no others.
class PrinterStore
{
public:
    explicit PrinterStore(const Library& library) : client_(library.client)
    {
        check(RegDeleteTreeA(key_.get(), nullptr), "RegDeleteTree");
    }

    /// Microseconds for each printer that is listed. Every sample lists the same number, in as many calls as it takes.
    double timeEnumeration(int stored)
    {
        static int listed;
        resize(stored);
        const auto enumerate = [&] {
            check(NyxEnumPrinters(client_, NYX_ALL_TRANSPORT, nullptr, [](ClientId, DeviceHandle) { ++listed; }),
                  "NyxEnumPrinters");
            require(std::exchange(listed, 0) == stored, "every stored printer to be listed");
        };
        return timeEach(kMany / stored, enumerate) / stored;
    }

    /// Microseconds for opening the store, reading one printer and closing it again.
    double timeReading() const
    {
        int next = 0;
        return timeEach(size_, [&] {
            char text[kKiB];
            DWORD size = sizeof text;
            check(RegQueryValueExA(openKey(path_).get(), nameAt(next++).c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(text), &size),
                  "RegQueryValueEx");
        });
    }

    static constexpr int kFew = 100;
    static constexpr int kMany = 1000;

private:
    static DeviceHandle handleAt(int index) { return kNpaLaser + index; }
    static std::string nameAt(int index) { return std::to_string(handleAt(index)); }

    void resize(int size)
    {
        while (size_ < size)
            registry::storeDevice(kPrinterStore,
                                  describe({handleAt(size_++), NYX_FAMILY_ORV_PRINTER, kNetworkMachine}));
        while (size_ > size)
            check(RegDeleteValueA(key_.get(), nameAt(--size_).c_str()), "RegDeleteValue");
    }

    ClientId client_;
    std::string path_ = kSharedKey + kPrinterStore;
    UniqueKey key_ = openKey(path_, KEY_ALL_ACCESS);
    int size_ = 0;
};

void measureEnumeration()
{
    const Library library;
    PrinterStore store(library);
    const auto many = [&] { return store.timeEnumeration(PrinterStore::kMany); };
    compare("enumerate", kMicroseconds, many, [&] { return store.timeReading(); });
    compare("enumerate_growth", kMicroseconds, many, [&] { return store.timeEnumeration(PrinterStore::kFew); });
}

std::size_t peakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters), "the process's memory counters");
    return counters.PeakWorkingSetSize;
}

/// A counter that stood still, or forgot what was freed, would give a perfect figure.
void requireGrowthToShow(std::size_t peak)
{
    const std::size_t size = peak / 4;
    void* const ballast = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    require(ballast, "memory to test the counter with");
    std::memset(ballast, 1, size);
    VirtualFree(ballast, 0, MEM_RELEASE);
    require(peakMemory() > peak + size / 2, "the peak to show memory that was used and freed");
}

// Where a printing process leaves its peak, in the sandbox that it shares with its parent.
constexpr char kResultKey[] = "Benchmark";
constexpr char kPeakValue[] = "PeakKiB";

/// A peak never falls, so each takes a process of its own.
const ChildProcess::Role printing("printing", [](const std::string& jobSize) {
    const Library library;
    const std::vector<std::uint8_t> block = makeBlock();
    for (const DeviceHandle printer : {kAioPrinter, kNpaLaser}) {
        Job job(library, printer);
        for (auto blocks = std::stoul(jobSize) / kBlockSize; blocks != 0; --blocks)
            job.write(block);
        job.end();
    }

    const std::size_t peak = peakMemory();
    requireGrowthToShow(peak);
    registry::setLong(kResultKey, kPeakValue, static_cast<std::uint32_t>(peak / kKiB));
    return EXIT_SUCCESS;
});

/// In MiB, after a job of that size on a printer of each family.
double peakAfterJobs(std::uint32_t size)
{
    require(ChildProcess(printing, compose(size)).wait() == EXIT_SUCCESS, "the printing process to succeed");
    return static_cast<double>(registry::getLong(kResultKey, kPeakValue).value()) / kKiB;
}

void measureAll()
{
    const Sandbox sandbox;
    measureWrite("write_kel", kAioPrinter);
    measureWrite("write_orv", kNpaLaser);
    measureExchange();
    measureReport();
    measureAlerts();
    measureEnumeration();
    compare(
        "job_memory", "MiB", [] { return peakAfterJobs(kGiB); }, [] { return peakAfterJobs(kMiB); });
    require(sandbox.readLog().empty(), "the log to be off");
}

} // namespace
} // namespace tavdex::bench

int main(int argc, char** argv)
{
    try {
        if (const auto exitCode = tavdex::test::ChildProcess::runIfChild(argc, argv))
            return *exitCode;
        tavdex::bench::measureAll();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
