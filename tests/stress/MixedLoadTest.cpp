// Eight threads of four clients use all devices at random, while those send events, fail and go away, and while the
// callbacks do all the same things again from inside the library.
//
// TAVDEX_STRESS_SEED sets the seed. It fixes each thread's choices, though not how the threads interleave.

#include "foundation/ScopeExit.h"
#include "stress/Calls.h"
#include "support/LibraryFixture.h"

#include <random>
#include <set>
#include <thread>

namespace tavdex::test {
namespace {

constexpr int kThreads = 8;
constexpr int kClients = 4;
constexpr std::size_t kCalls = 100'000;
/// The least of each kind of callback, and of each device's jobs, that makes a run worth anything.
constexpr std::size_t kPlenty = 100;
/// How deep callbacks that call back in may nest on one thread.
constexpr int kMaxDepth = 2;

constexpr DeviceHandle kPrinters[] = {kAioPrinter, kPlainLaser, kNpaLaser};
constexpr DeviceHandle kScanners[] = {kEscScanner, kObjStoreScanner};
constexpr std::uint32_t kPanelAlerts = 0x80000;
constexpr std::uint32_t kExtensionAlerts = 0x400;

/// Calls an export, and counts that. The second form is for those that take no handle.
#define DEVICE_CALL(name, ...)                                                                                         \
    run->calls.make(#name, handle_, [&] { return name(client_, handle_ __VA_OPT__(, ) __VA_ARGS__); })
#define CALL(name, ...) run->calls.make(#name, 0, [&] { return name(__VA_ARGS__); })

/// Things that are entitled to spoil a job, counted so that a job can tell whether one overlapped with it.
class Disturbances
{
public:
    /// A disturbance lasts for as long as the result lives.
    [[nodiscard]] auto begin()
    {
        ++begun_;
        return ScopeExit([this] { ++ended_; });
    }

    std::size_t mark() const { return ended_; }
    /// Also false for one that was under way at the mark.
    bool noneSince(std::size_t mark) const { return begun_ == mark; }

private:
    std::atomic<std::size_t> begun_ = 0;
    std::atomic<std::size_t> ended_ = 0;
};

/// What the test knows of one client's use of one device.
struct Use
{
    std::atomic<int> opens = 0;
    /// The library cannot tell a client's threads apart, so they take turns at printing.
    std::atomic<bool> printing = false;
    /// Closes, writes and ends that are no part of the job. Those of other clients must do it no harm.
    Disturbances strayCalls;
};

struct Job
{
    std::uint64_t size = 0;
    std::uint64_t checksum = kEmptyChecksum;
};

struct Books
{
    std::map<ClientId, Use> uses;
    /// Cancels and lost connections.
    Disturbances cancels;
    /// Those of which the start, every write and the end succeeded, with no disturbance meanwhile.
    Guarded<std::vector<Job>> printed;
    std::atomic<std::size_t> scans = 0;
};

enum class Callback { Alert, PrinterEvent, Scan, HidReport, HidState, CardReport, CardData, Found, Listed };
constexpr const char* kCallbackNames[] = {"alert",       "printer event", "scan data", "HID report", "HID state",
                                          "card report", "card data",     "found",     "listed"};

struct Load
{
    Load(const Simulator& simulator, std::uint32_t seed) : simulator(simulator), nextSeed(seed)
    {
        for (ClientId& client : clients) {
            NyxGetClientId(&client);
            for (const CatalogEntry& device : kCatalog)
                books[device.handle].uses[client];
        }
    }

    const Simulator& simulator;
    std::atomic<std::uint32_t> nextSeed;
    ClientId clients[kClients];
    std::map<DeviceHandle, Books> books;
    Calls calls;
    std::atomic<std::uint64_t> lastSerial = 0;
    std::atomic<std::size_t> callbacks[std::size(kCallbackNames)] = {};
    std::atomic<std::size_t> callsBackIn[std::size(kCallbackNames)] = {};
    std::atomic<int> callbacksInside = 0;
    std::atomic<bool> over = false;
};

Load* run;

void onCallback(Callback kind, ClientId client, DeviceHandle handle);

void onAlert(DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size, ClientId client)
{
    EXPECT_TRUE(npa::parse({bytes, size}));
    onCallback(Callback::Alert, client, handle);
}

void onNotification(DeviceHandle handle, std::uint32_t category, std::uint32_t, const std::uint8_t*, std::uint32_t,
                    ClientId client)
{
    onCallback(category == NYX_CATEGORY_DISCOVERY ? Callback::Found
               : category == NYX_CATEGORY_HID     ? Callback::HidState
                                                  : Callback::PrinterEvent,
               client, handle);
}

void onScan(ClientId client, std::uint32_t, DeviceHandle handle, std::uint32_t, const std::uint8_t* bytes,
            std::uint32_t size)
{
    // The reply to an exchange during a scan comes here, while that exchange holds the scanner and its transport waits
    // for this very callback. Only the exchange's time-out can end a wait for the scanner from here.
    if (!asText({bytes, size}).starts_with(kEchoPrefix))
        onCallback(Callback::Scan, client, handle);
}

/// The bytes are looked at afterwards: they must outlast whatever the callback does.
template <Callback kKind, const char* kExpected>
void onData(ClientId client, DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size)
{
    onCallback(kKind, client, handle);
    EXPECT_EQ(asText({bytes, size}), kExpected);
}

constexpr NyxDataCallback onHidReport = onData<Callback::HidReport, kButtonReport>;
constexpr NyxDataCallback onCardData = onData<Callback::CardData, kCardData>;

void onCardReport(const char*)
{
    onCallback(Callback::CardReport, run->clients[0], kCardReader);
}

void onListed(ClientId client, DeviceHandle handle)
{
    onCallback(Callback::Listed, client, handle);
}

class Dice
{
public:
    explicit Dice(std::uint32_t seed) : engine_(seed * 2'654'435'761U) {}

    std::uint32_t below(std::uint32_t limit) { return engine_() % limit; }
    bool oneIn(std::uint32_t times) { return below(times) == 0; }
    auto pick(const auto& items) { return items[below(std::size(items))]; }

    struct Choice
    {
        std::uint32_t weight;
        std::function<void()> action;
    };

    void doOneOf(std::initializer_list<Choice> choices)
    {
        std::uint32_t total = 0;
        for (const Choice& choice : choices)
            total += choice.weight;
        std::uint32_t roll = below(total);
        for (const Choice& choice : choices) {
            if (roll < choice.weight)
                return choice.action();
            roll -= choice.weight;
        }
    }

private:
    std::minstd_rand engine_;
};

/// One client at one device, on a thread of its own or inside a callback.
class Actor
{
public:
    Actor(Dice& dice, ClientId client, DeviceHandle handle, bool inCallback = false)
        : dice_(dice), client_(client), handle_(handle), inCallback_(inCallback), books_(run->books.at(handle)),
          use_(books_.uses.at(client)), device_(run->simulator[handle].inBackground())
    {}

    /// Opens the device, does a few things, and closes it.
    void visit()
    {
        const bool opened = open() == ERROR_SUCCESS;
        for (std::uint32_t steps = 1 + dice_.below(inCallback_ ? 2 : 24); steps > 0; --steps)
            step();
        if (opened)
            close();
    }

    /// Any one thing, whether the device is open or not.
    void step()
    {
        if (dice_.oneIn(60))
            return useLibrary();
        if (dice_.oneIn(150))
            return loseConnection();
        if (isPrinter())
            return usePrinter();
        if (isScanner())
            return useScanner();
        handle_ == kCardReader ? useCardReader() : useHid();
    }

    Status open()
    {
        const Status status = isPrinter()              ? DEVICE_CALL(NyxOpenPrinter)
                              : isScanner()            ? DEVICE_CALL(NyxOpenScanner)
                              : handle_ == kCardReader ? DEVICE_CALL(NyxOpenCardReader)
                                                       : DEVICE_CALL(NyxOpenHid);
        use_.opens += status == ERROR_SUCCESS;
        return status;
    }

    Status close()
    {
        const auto stray = use_.strayCalls.begin();
        const Status status = isPrinter()              ? DEVICE_CALL(NyxClosePrinter)
                              : isScanner()            ? DEVICE_CALL(NyxCloseScanner)
                              : handle_ == kCardReader ? DEVICE_CALL(NyxCloseCardReader)
                                                       : DEVICE_CALL(NyxCloseHid);
        use_.opens -= status == ERROR_SUCCESS;
        return status;
    }

    /// True when the job counts as printed.
    bool print()
    {
        if (use_.printing.exchange(true))
            return false;
        const ScopeExit done([&] { use_.printing = false; });

        const std::size_t cancels = books_.cancels.mark();
        const std::size_t strayCalls = use_.strayCalls.mark();
        if (DEVICE_CALL(NyxStartJobPrinter, 7, "Queue", "pc", "letter", "user") != ERROR_SUCCESS)
            return false;

        Job job;
        bool taken = true;
        for (const std::string& block : makeJob()) {
            taken &= write(block);
            job = {job.size + block.size(), checksumOf(asBytes(block), job.checksum)};
        }
        taken &= DEVICE_CALL(NyxEndJobPrinter) == ERROR_SUCCESS;

        const bool printed = taken && books_.cancels.noneSince(cancels) && use_.strayCalls.noneSince(strayCalls);
        if (printed)
            books_.printed.with([&](auto& jobs) { jobs.push_back(job); });
        return printed;
    }

private:
    bool isPrinter() const { return std::ranges::count(kPrinters, handle_) != 0; }
    bool isScanner() const { return std::ranges::count(kScanners, handle_) != 0; }

    /// No two jobs are alike, and each ends as the all-in-one printer wants it.
    std::vector<std::string> makeJob()
    {
        std::vector<std::string> blocks{compose("job ", ++run->lastSerial)};
        for (std::uint32_t more = dice_.below(4); more > 0; --more)
            blocks.emplace_back(1 + dice_.below(6000), static_cast<char>('a' + dice_.below(26)));
        blocks.back() += kEndOfJob;
        return blocks;
    }

    bool write(const std::string& block)
    {
        return DEVICE_CALL(NyxWritePrinter, asBytes(block).data(), block.size(), &number_) == ERROR_SUCCESS &&
               number_ == block.size();
    }

    /// No two requests are alike, so an echo must be that of its own. A scanner's data may pass for a reply.
    void exchange(const char* name, decltype(NyxExchangeBidiPrinter)& send)
    {
        const std::string word = compose("ping ", ++run->lastSerial, '.');
        const std::string request = isPrinter() ? npa::packet(0x0700, word) : word;
        const Status status = run->calls.make(name, handle_, [&] {
            return send(client_, handle_, asBytes(request).data(), request.size(), bytes_, sizeof bytes_, &number_);
        });
        if (status == ERROR_SUCCESS && !isScanner()) {
            EXPECT_THAT(std::string(asText({bytes_, number_})), testing::EndsWith(word)) << name << ' ' << handle_;
        }
    }

    // The weights favor cheap calls: each exchange with a device starts a thread, and a job takes several.

    void usePrinter()
    {
        dice_.doOneOf({
            {16, [&] { print(); }},
            {4, [&] { exchange("NyxExchangeBidiPrinter", NyxExchangeBidiPrinter); }},
            {1, [&] { exchange("NyxExchangeNpaPrinter", NyxExchangeNpaPrinter); }},
            {2, [&] { DEVICE_CALL(NyxGetCachePrinter, bytes_, sizeof bytes_, &number_); }},
            {50, [&] { DEVICE_CALL(NyxGetCurrentStatePrinter, &number_); }},
            {10, [&] { DEVICE_CALL(NyxGetStringPrinter, NYX_PROPERTY_PORTNAME, text_, sizeof text_, &number_); }},
            {3, [&] { DEVICE_CALL(NyxSetLongPrinter, NYX_PROPERTY_TRUE_END_OF_JOB, 1); }},
            {3, [&] { DEVICE_CALL(NyxSetJobStringPrinter, NYX_PROPERTY_KEL_LOCK_PRINTER, "1"); }},
            {8,
             [&] {
                 DEVICE_CALL(NyxRegisterForAlertsPrinter, kPanelAlerts | dice_.below(2) * kExtensionAlerts, onAlert);
             }},
            {4, [&] { DEVICE_CALL(NyxUnregisterForAlertsPrinter); }},
            {30, [&] { DEVICE_CALL(NyxRegisterForNotificationsPrinter, NYX_CATEGORY_PRINTER, onNotification); }},
            {30, [&] { DEVICE_CALL(NyxUnregisterForNotificationsPrinter); }},
            {20, [&] { device_.send(npa::panelAlert("key")); }},
            {4,
             [&] {
                 device_.send(npa::statusAlert({{17, bytesOf({1})}}));
             }},
            {2, [&] { device_.send(npa::powerOnResetAlert()); }},
            {1, [&] { device_.fail(dice_.oneIn(2) ? "write" : "startJob", ERROR_GEN_FAILURE); }},
            {2, [&] { cancel(); }},
            {2, [&] { meddle(); }},
        });
    }

    void cancel()
    {
        if (!dice_.oneIn(10)) {
            const auto canceling = books_.cancels.begin();
            DEVICE_CALL(NyxCancelJobPrinter);
            return;
        }
        const auto aio = run->books.at(kAioPrinter).cancels.begin();
        const auto plain = run->books.at(kPlainLaser).cancels.begin();
        const auto npa = run->books.at(kNpaLaser).cancels.begin();
        DEVICE_CALL(NyxSetStringPrinter, NYX_PROPERTY_CANCEL_PREVIOUS_JOBS, "1");
    }

    /// With whichever job is running.
    void meddle()
    {
        const auto stray = use_.strayCalls.begin();
        if (dice_.oneIn(2))
            write("stray");
        else
            DEVICE_CALL(NyxEndJobPrinter);
    }

    void useScanner()
    {
        dice_.doOneOf({
            {6, [&] { scan(); }},
            {3, [&] { exchange("NyxExchangeDataScanner", NyxExchangeDataScanner); }},
            {5, [&] { DEVICE_CALL(NyxCancelJobScanner); }},
            {15, [&] { DEVICE_CALL(NyxEndJobScanner); }},
            {15, [&] { DEVICE_CALL(NyxGetCurrentStateScanner, &number_); }},
            {3,
             [&] { DEVICE_CALL(NyxGetJobStringScanner, NYX_PROPERTY_GET_ADF_STATUS, text_, sizeof text_, &number_); }},
            {5, [&] { DEVICE_CALL(NyxGetLongScanner, NYX_PROPERTY_PID, &number_); }},
            {15, [&] { DEVICE_CALL(NyxRegisterForAsyncDataScanner, 1, onScan); }},
            {15, [&] { DEVICE_CALL(NyxUnregisterForAsyncDataScanner); }},
        });
    }

    void scan()
    {
        if (DEVICE_CALL(NyxStartJobScanner, "") != ERROR_SUCCESS)
            return;
        device_.use();
        // While it is still scanning, the ESC-command scanner refuses the end, and then takes no job until all its
        // clients have closed it. So its client first waits for the record that ends the scan, or cancels: a callback
        // cannot wait.
        const bool endsOnlyAfterItsRecord = handle_ == kEscScanner;
        if (dice_.oneIn(4) || (endsOnlyAfterItsRecord && inCallback_))
            DEVICE_CALL(NyxCancelJobScanner);
        else if (endsOnlyAfterItsRecord || dice_.oneIn(2))
            letEventsArrive();
        books_.scans += DEVICE_CALL(NyxEndJobScanner) == ERROR_SUCCESS;
    }

    void useHid()
    {
        dice_.doOneOf({
            {15, [&] { device_.use(); }},
            {8, [&] { device_.sendState(dice_.below(4)); }},
            {10, [&] { DEVICE_CALL(NyxGetCurrentStateHid, &number_); }},
            {5, [&] { DEVICE_CALL(NyxGetStringHid, NYX_PROPERTY_SERIAL_NUMBER, text_, sizeof text_, &number_); }},
            {10, [&] { DEVICE_CALL(NyxRegisterForReportsHid, onHidReport); }},
            {10, [&] { DEVICE_CALL(NyxUnregisterForReportsHid); }},
            {10, [&] { DEVICE_CALL(NyxRegisterForNotificationsHid, onNotification); }},
            {10, [&] { DEVICE_CALL(NyxUnregisterForNotificationsHid); }},
            {1, [&] { CALL(NyxRegisterForReportsHids, client_, onHidReport); }},
            {1, [&] { CALL(NyxUnregisterForReportsHids, client_); }},
        });
    }

    void useCardReader()
    {
        dice_.doOneOf({
            {15, [&] { device_.use(); }},
            {3, [&] { exchange("NyxExchangeBidiCardReader", NyxExchangeBidiCardReader); }},
            {10, [&] { CALL(NyxRegisterForReportsCardReader, client_, onCardReport); }},
            {10, [&] { CALL(NyxUnregisterForReportsCardReader, client_); }},
            {10, [&] { DEVICE_CALL(NyxRegisterForAsyncDataCardReader, onCardData); }},
            {10, [&] { DEVICE_CALL(NyxUnregisterForAsyncDataCardReader); }},
            {5, [&] { DEVICE_CALL(NyxRegisterForNotificationsCardReader, onNotification); }},
            {5, [&] { DEVICE_CALL(NyxUnregisterForNotificationsCardReader); }},
        });
    }

    void useLibrary()
    {
        constexpr const char* kTransports[] = {NYX_TRANSPORT_USB1, NYX_TRANSPORT_IPV4, NYX_ALL_TRANSPORT};
        const char* const transport = dice_.pick(kTransports);
        dice_.doOneOf({
            {6, [&] { CALL(NyxDiscovery, client_, transport, ""); }},
            {2, [&] { CALL(NyxCancelDiscovery, client_, transport, ""); }},
            {3, [&] { CALL(NyxRegisterForSystemNotifications, client_, NYX_CATEGORY_DISCOVERY, onNotification); }},
            {6, [&] { CALL(NyxUnregisterForSystemNotifications, client_); }},
            {2, [&] { CALL(NyxEnumPrinters, client_, transport, "", onListed); }},
            {2, [&] { CALL(NyxEnumScanners, client_, transport, "", onListed); }},
            {2, [&] { CALL(NyxEnumHids, client_, transport, "", onListed); }},
            {2, [&] { CALL(NyxEnumCardReaders, client_, transport, "", onListed); }},
            {2, [&] { CALL(NyxEnumSpecificHid, client_, kAioMachine.port, &number_); }},
            {2, [&] { CALL(NyxGetHostInfo, client_, NYX_PROPERTY_PC_NAME, text_, sizeof text_, &number_); }},
            {2, [&] { initializeOnceMore(); }},
            {1, [&] { forgetDevice(); }},
        });
    }

    static void initializeOnceMore()
    {
        if (CALL(NyxInitialize) == ERROR_SUCCESS) {
            EXPECT_EQ(CALL(NyxUninitialize), ERROR_SUCCESS);
        }
    }

    /// Until a discovery finds it again.
    void forgetDevice()
    {
        if (isPrinter())
            DEVICE_CALL(NyxDeletePrinter);
        else if (isScanner())
            DEVICE_CALL(NyxDeleteScanner);
        else
            DEVICE_CALL(NyxDeleteHid);
    }

    void loseConnection()
    {
        // The loss is a disturbance until it has arrived, for which a callback cannot wait.
        if (inCallback_)
            return;
        const auto canceling = books_.cancels.begin();
        dice_.oneIn(4) ? device_.unplug() : device_.dropConnection();
        device_.plugIn();
        letEventsArrive();
    }

    void letEventsArrive()
    {
        if (!inCallback_) {
            EXPECT_NE(device_.drain(), ERROR_TIMEOUT) << "the events of " << handle_ << " are stuck";
        }
    }

    Dice& dice_;
    ClientId client_;
    DeviceHandle handle_;
    bool inCallback_;
    Books& books_;
    Use& use_;
    SimulatedDevice device_;
    // What the calls answer.
    std::uint32_t number_ = 0;
    std::uint8_t bytes_[256];
    char text_[256];
};

void onCallback(Callback kind, ClientId client, DeviceHandle handle)
{
    static thread_local int depth = 0;
    ++depth;
    ++run->callbacksInside;
    const ScopeExit leave([] {
        --run->callbacksInside;
        --depth;
    });

    ++run->callbacks[static_cast<int>(kind)];
    Dice dice(++run->nextSeed);
    if (run->over || depth > kMaxDepth || !dice.oneIn(5))
        return;

    ++run->callsBackIn[static_cast<int>(kind)];
    Actor here(dice, client, handle, true);
    Actor elsewhere(dice, client, dice.pick(kCatalog).handle, true);
    dice.doOneOf({
        {8, [&] { here.step(); }},
        {3, [&] { here.visit(); }},
        {2, [&] { here.close(); }},
        {3, [&] { elsewhere.step(); }},
        {4, [&] { elsewhere.visit(); }},
        {kind == Callback::HidReport, [&] { CALL(NyxUnregisterForReportsHids, client); }},
    });
}

std::uint32_t chooseSeed()
{
    const char* const given = std::getenv("TAVDEX_STRESS_SEED");
    return given ? std::stoul(given) : std::random_device()();
}

class MixedLoadTest : public LibraryFixture
{
protected:
    MixedLoadTest()
    {
        for (const CatalogEntry& device : kCatalog)
            simulator[device.handle].record(Recording::Checksums);
        simulator.usb().record(Recording::Nothing);
        simulator.network().record(Recording::Nothing);
        registry::setLong(kLocalKey + "Settings", "KelScanPerformanceNotifications", 1);
        registry::offerCardReports();
        run = &run_;
    }

    /// Until the calls are made and every callback has stopped calling.
    void applyLoad()
    {
        std::atomic<int> working = kThreads;
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreads; ++index) {
            threads.emplace_back([&, client = run->clients[index % kClients], dice = Dice(seed - index)]() mutable {
                while (run->calls.count() < kCalls) {
                    Actor actor(dice, client, dice.pick(kCatalog).handle);
                    dice.oneIn(10) ? actor.step() : actor.visit();
                }
                --working;
            });
        }
        run->calls.watchUntil([&] { return working == 0; });
        run->over = true;
        run->calls.watchUntil([] { return run->callbacksInside == 0; });

        for (const CatalogEntry& device : kCatalog) {
            EXPECT_NE(simulator[device.handle].drain(), ERROR_TIMEOUT);
            simulator[device.handle].clearRules();
        }
    }

    /// The library's count of opens is the clients' own, and with the last one it has given everything back.
    void expectEverythingCloses()
    {
        EXPECT_EQ(NyxUnregisterForReportsHids(client), ERROR_SUCCESS);
        for (auto& [handle, books] : run->books) {
            for (auto& [id, use] : books.uses) {
                SCOPED_TRACE(compose("device ", handle));
                Actor actor(dice, id, handle);
                for (int opens = use.opens; opens > 0; --opens)
                    EXPECT_EQ(actor.close(), ERROR_SUCCESS);
                EXPECT_NE(actor.close(), ERROR_SUCCESS);
                EXPECT_EQ(use.opens, 0);
            }
        }
        EXPECT_EQ(simulator.openConnections(), 0);
        EXPECT_EQ(simulator.borrowed(), 0);
    }

    void expectLastJobPrints(DeviceHandle printer)
    {
        Actor actor(dice, run->clients[0], printer);
        EXPECT_EQ(actor.open(), ERROR_SUCCESS);
        EXPECT_TRUE(actor.print());
        EXPECT_EQ(actor.close(), ERROR_SUCCESS);
    }

    void expectPrintedJobsArrivedWhole(DeviceHandle printer)
    {
        const std::vector<PrintJob> arrived = simulator[printer].takeJobs();
        std::multiset<std::pair<std::uint64_t, std::uint64_t>> whole;
        for (const PrintJob& job : arrived) {
            if (job.ended && job.closed && !job.canceled)
                whole.emplace(job.size, job.checksum);
        }

        const std::vector<Job> printed = run->books.at(printer).printed.get();
        const auto isLost = [&](const Job& job) { return whole.count({job.size, job.checksum}) != 1; };
        EXPECT_EQ(std::ranges::count_if(printed, isLost), 0);
        EXPECT_GE(printed.size(), kPlenty);
        say("printer ", printer, ": ", arrived.size(), " jobs, ", printed.size(), " of them undisturbed");
    }

    static void say(const auto&... pieces)
    {
        std::puts(compose(pieces...).c_str());
        std::fflush(stdout);
    }

    const std::uint32_t seed = chooseSeed();
    Dice dice{seed};

private:
    Load run_{simulator, seed};
};

TEST_F(MixedLoadTest, NothingHangsAndNoJobIsLost)
{
    say("TAVDEX_STRESS_SEED=", seed);
    applyLoad();
    say(run->calls.summary());

    expectEverythingCloses();
    ASSERT_EQ(NyxDiscovery(client, NYX_ALL_TRANSPORT, ""), ERROR_SUCCESS);
    for (const DeviceHandle printer : kPrinters) {
        SCOPED_TRACE(compose("printer ", printer));
        expectLastJobPrints(printer);
        expectPrintedJobsArrivedWhole(printer);
    }
    for (const DeviceHandle scanner : kScanners) {
        const std::size_t scans = run->books.at(scanner).scans;
        say("scanner ", scanner, ": ", scans, " scans");
        EXPECT_GE(scans, kPlenty) << scanner;
    }
    for (std::size_t kind = 0; kind < std::size(kCallbackNames); ++kind) {
        say(kCallbackNames[kind], ": ", run->callbacks[kind].load(), " callbacks, ", run->callsBackIn[kind].load(),
            " called back in");
        EXPECT_GE(run->callbacks[kind], kPlenty) << kCallbackNames[kind];
        EXPECT_GT(run->callsBackIn[kind], 0) << kCallbackNames[kind];
    }
}

} // namespace
} // namespace tavdex::test
