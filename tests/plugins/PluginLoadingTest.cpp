// The library under another name, in a directory of its own, with plug-ins that misbehave.

#include "devices/Device.h"
#include "foundation/Background.h"
#include "foundation/Thrown.h"
#include "foundation/log/Logger.h"
#include "foundation/system/Paths.h"
#include "foundation/text/Properties.h"
#include "plugins/ScriptedPlugin.h"
#include "plugins/interpreters/BorrowedCommand.h"
#include "plugins/interpreters/Interpreters.h"
#include "plugins/transports/Transports.h"
#include "simulator/devices/Catalog.h"
#include "support/FoundationFixture.h"
#include "support/Journal.h"

#include <list>

namespace tavdex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// These DLLs lie beside the test program and are copied under the names that a test needs. The
// first passes its calls to AnswerPluginCall() at the end. The second can be initialized but lacks
// exports such as "TransportGetDiscoverer". The third cannot serve as a plug-in at all.
constexpr char kScripted[] = "tvdxtest.dll";
constexpr char kInitializeOnly[] = "tvdxbare.dll";
constexpr char kNoPlugin[] = "zqsm.dll";

// The settings belonging to the prefix "zzab", which the library's file name and those of its
// plug-ins share.
const std::string kRenamedKey = kBrandKey + "\\Nyx\\Local\\zzab\\";

// Lists the exports called in the scripted DLL, in order. take() hands the lines over and empties
// the journal, so each check sees only what happened since the one before.
Journal calls;
/// By export. Changed only while no other thread runs.
std::map<std::string, PluginAnswer> answers;
/// When set, "TransportInitialize" waits for it.
Event* initializeGate = nullptr;

// Gives each test a directory of its own and a library called "zzabcore" in it. A test installs
// plug-ins under names with the same prefix, scripts them through `answers` and reads from `calls`
// what was asked of them.
class PluginLoading : public testing::Test
{
protected:
    PluginLoading()
    {
        registry::createKey(kRenamedKey);
        // Would show in `calls` if it were ever taken for a plug-in.
        library.reset(LoadLibraryA(install(kScripted, "zzabcore").c_str()));
        // Naming starts from this module, so the tests find plug-ins, settings and the log under
        // "zzab" instead of the usual prefix.
        Localize::createInstance(library.get());
    }

    // The singletons go first, while `library` is still loaded, since members are destroyed only
    // after this body. The script and the journal are global and would otherwise leak into the
    // next test.
    ~PluginLoading() override
    {
        Logger::destroyInstance();
        Localize::destroyInstance();
        answers.clear();
        calls.take();
    }

    std::string pathOf(const std::string& name) const { return (sandbox.directory() / (name + ".drv")).string(); }
    // Looks for the full path, so copies of one DLL under different names count as different
    // modules. GetModuleHandle adds no reference and so does not keep the module loaded.
    bool isLoaded(const std::string& name) const { return GetModuleHandleA(pathOf(name).c_str()) != nullptr; }

    std::string install(const char* dll, const std::string& name) const
    {
        // Without a module the path is that of the running program. The copy replaces a file that
        // is already there.
        const std::filesystem::path program = getModuleFileName(nullptr);
        EXPECT_TRUE(CopyFileA((program.parent_path() / dll).string().c_str(), pathOf(name).c_str(), FALSE)) << dll;
        return pathOf(name);
    }

    // Declared before `library`, so the module is unloaded while its directory still exists.
    Sandbox sandbox;
    UniqueModule library;
};

/// What a connection's open, a visit and a discovery answer.
std::vector<Status> answersOf(Transports& transports, const std::string& name = NYX_TRANSPORT_USB1)
{
    // Each of the three managers is requested separately, so a transport that fails to load is
    // tried three times in one call.
    const std::string device = makeXmlElement("Transport", name);
    Connectable* connection = transports.getConnectionManager(device)->getConnection(nullptr, device, "bidi");
    Visitor* visitor = transports.getVisitorManager(device)->getVisitor("bidiDataVisitor");
    // The visit has to come before getStatus() below, which reports its result.
    connection->accept(*visitor);
    return {connection->open(), visitor->getStatus(), transports.getDiscoverer(name)->discover("")};
}

// The null connection refuses to open and the null visitor refuses to visit, but the null
// discoverer succeeds, as a search that finds nothing is no error.
const std::vector<Status> kNullAnswers = {ERROR_INVALID_HANDLE, ERROR_INVALID_FUNCTION, ERROR_SUCCESS};

TEST_F(PluginLoading, TheFirstHolderInitializesAndTheLastFrees)
{
    const std::string path = install(kScripted, "plugin");
    std::optional<TransportDll> first(path);
    // Upper case names the same file on Windows, so this is a second reference to the module and
    // not another load.
    std::optional<TransportDll> second(toUpper(path));
    // Another handler type keeps a count of its own: the transport count stays at 2, and this
    // holder still keeps the module in memory after "TransportUninitialize".
    std::optional<BasicDll<DllHandler>> ofAnotherSort(path);
    EXPECT_EQ(TransportDll::getReferenceCount(GetModuleHandleA(path.c_str())), 2);

    first.reset();
    EXPECT_THAT(calls.take(), ElementsAre("TransportInitialize"));
    second.reset();
    EXPECT_THAT(calls.take(), ElementsAre("TransportUninitialize"));
    EXPECT_TRUE(isLoaded("plugin"));
    ofAnotherSort.reset();
    EXPECT_FALSE(isLoaded("plugin"));
}

TEST_F(PluginLoading, AFailedLoadSaysWhy)
{
    // The three failures are those of the three steps: loading the file, finding the exports and
    // calling the initialization. The scripted answer matters only in the last, the only one with
    // the scripted DLL.
    const auto failureOf = [](const std::string& path) { return thrownBy([&] { const TransportDll dll(path); }); };
    answers["TransportInitialize"] = {ERROR_NOT_READY};

    EXPECT_EQ(failureOf(pathOf("none")),
              Failure("BasicDll<Handler>::init() Unable to load DLL=" + pathOf("none"), ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(failureOf(install(kNoPlugin, "other")),
              Failure("BasicDll<Handler>::getProcAddress() Unable to get proc address=", ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(failureOf(install(kScripted, "plugin")), Failure("Unable to initialize DLL=", ERROR_NOT_READY));
}

TEST_F(PluginLoading, OnlyATransportThatCannotBeUninitializedStaysLoaded)
{
    // With a transport, a failed uninitialization leaves the module in memory; an interpreter is
    // freed all the same.
    answers["TransportUninitialize"] = answers["InterpreterUninitialize"] = {.throws = true};
    for (const char* dll : {kScripted, kInitializeOnly}) {
        const std::string name = dll;
        // The temporary loads the plug-in and lets it go within this statement. The prefixes "t"
        // and "i" give the two kinds separate files, so one cannot keep the other's module loaded.
        TransportDll{install(dll, "t" + name)};
        InterpreterDll{install(dll, "i" + name)};
        EXPECT_TRUE(isLoaded("t" + name)) << dll;
        EXPECT_FALSE(isLoaded("i" + name)) << dll;
    }
}

TEST_F(PluginLoading, ThreadsThatAskAtOnceShareOneLoad)
{
    const std::string path = install(kScripted, "zzabusb1");
    const auto together = [](const std::function<void()>& body) {
        // A manual-reset event lets all six threads go with one set(), which makes their requests
        // overlap.
        Event go(true, false);
        // A list does not move its elements as it grows, so each thread object stays where it was
        // built.
        std::list<Background> threads;
        for (int count = 0; count < 6; ++count)
            threads.emplace_back([&] {
                go.wait(INFINITE);
                body();
            });
        go.set();
        for (Background& thread : threads)
            EXPECT_EQ(thread.join(), ERROR_SUCCESS);
    };

    {
        Transports transports;
        together([&] { EXPECT_TRUE(transports.loadTransportDll(NYX_TRANSPORT_USB1)); });
        // Six requests leave a single reference, held by `transports`. It is given up at the end
        // of the block, which brings the one "TransportUninitialize" checked below.
        EXPECT_EQ(TransportDll::getReferenceCount(GetModuleHandleA(path.c_str())), 1);
    }
    EXPECT_THAT(calls.take(), ElementsAre("TransportInitialize", "TransportUninitialize"));

    // However holders come and go, none finds the plug-in uninitialized.
    together([&] {
        // The temporary lives until the end of the statement, so the plug-in is held while
        // "TransportInstall" runs.
        for (int round = 0; round < 5; ++round)
            TransportDll(path).getProcAddress<Status()>("TransportInstall")();
    });
    bool initialized = false;
    for (const std::string& call : calls.take()) {
        // "TransportInitialize" may come only while the plug-in is not initialized, and other
        // calls only while it is. Initialize, Install, Uninitialize passes and ends at false; two
        // Initialize lines in a row fail at the second, where `initialized` is already true.
        ASSERT_EQ(initialized, call != "TransportInitialize") << call;
        initialized = call != "TransportUninitialize";
    }
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(isLoaded("zzabusb1"));
}

TEST_F(PluginLoading, APluginThatIsSlowToStartHoldsUpOnlyTheRequestsForIt)
{
    install(kScripted, "zzabusb1");
    install(kScripted, "zzab_ip1");
    Transports transports;
    ASSERT_TRUE(transports.loadTransportDll(NYX_TRANSPORT_IPV4));
    // Drops the line of the network transport, so that the wait below can end only with the line
    // of the slow one.
    calls.take();

    Event gate(true, false);
    initializeGate = &gate;
    Background slow([&] { EXPECT_TRUE(transports.loadTransportDll(NYX_TRANSPORT_USB1)); });
    // The call is noted before it waits at the gate, so once the line is there the slow thread is
    // inside the initialization.
    ASSERT_TRUE(calls.waitFor("TransportInitialize"));

    Event answered(true, false);
    Background loaded([&] {
        EXPECT_TRUE(transports.loadTransportDll(NYX_TRANSPORT_IPV4));
        answered.set();
    });
    // The gate is still closed here. A lock held during the initialization would keep the second
    // thread from answering in time.
    EXPECT_TRUE(answered.wait(kLongEnough));
    gate.set();
    EXPECT_EQ(slow.join(), ERROR_SUCCESS);
    EXPECT_EQ(loaded.join(), ERROR_SUCCESS);
    // Cleared only after both threads have ended, because they read the pointer without a lock,
    // and before the local event goes away.
    initializeGate = nullptr;
    EXPECT_THAT(calls.take(), ElementsAre("TransportInitialize"));
}

TEST_F(PluginLoading, ATransportThatFailsGivesTheNullAnswersAndIsTriedAgain)
{
    Discoverer discoverer;
    Transports transports;
    Logger::createInstance();
    EXPECT_EQ(answersOf(transports), kNullAnswers);

    install(kScripted, "zzabusb1");
    for (const bool throws : {false, true}) {
        answers["TransportInitialize"] = {.status = ERROR_NOT_READY, .throws = throws};
        EXPECT_EQ(answersOf(transports), kNullAnswers);
        // One attempt for each of the three requests: a failure is not remembered, whether it is
        // reported or thrown.
        EXPECT_EQ(calls.take(), Journal::Lines(3, "TransportInitialize"));
    }

    // One getter throws, and the others answer no object.
    answers = {{"TransportGetVisitorManager", {.status = ERROR_GEN_FAILURE, .throws = true}}};
    // The initialization now succeeds and stays in force, so it appears once, followed by one call
    // for each getter.
    EXPECT_EQ(answersOf(transports), kNullAnswers);
    EXPECT_THAT(calls.take(), ElementsAre("TransportInitialize", "TransportGetConnectionManager",
                                          "TransportGetVisitorManager", "TransportGetDiscoverer"));

    // The plug-in is still loaded, and its getter is asked again although it gave no object
    // before.
    answers["TransportGetDiscoverer"] = {.object = &discoverer};
    EXPECT_EQ(transports.getDiscoverer(NYX_TRANSPORT_USB1), &discoverer);

    install(kInitializeOnly, "zzab_ip1");
    EXPECT_EQ(answersOf(transports, NYX_TRANSPORT_IPV4), kNullAnswers);
    // Ended before the log is read. Code 31 is ERROR_GEN_FAILURE, thrown by the scripted getter,
    // and 127 is ERROR_PROC_NOT_FOUND, from the DLL without that export.
    Logger::destroyInstance();
    EXPECT_THAT(sandbox.readLog("zzab.log"), HasSubstr("Transports::getVisitorManager() exception=31"));
    EXPECT_THAT(sandbox.readLog("zzab.log"), HasSubstr("Transports::getDiscoverer() exception=127"));
}

TEST_F(PluginLoading, AnUnknownNameLoadsNothingNotEvenTheLibrary)
{
    install(kScripted, "zzabusb1");
    Transports transports;
    // Names are compared with regard to case, so "usb1" does not find the plug-in installed above.
    for (const char* name : {"", "RUV3", "usb1"})
        EXPECT_EQ(answersOf(transports, name), kNullAnswers) << name;
    EXPECT_EQ(Interpreters().loadInterpreter("<Prefix>zzab</Prefix><Interpreter>Other</Interpreter>"), nullptr);

    EXPECT_THAT(calls.take(), IsEmpty());
    // Gives up the fixture's own reference. If a request had loaded "zzabcore" as a plug-in, that
    // reference would keep it in memory.
    library.reset();
    EXPECT_FALSE(isLoaded("zzabcore"));
}

TEST_F(PluginLoading, AModuleIsListedInstalledAndRemovedUnderTheNameThatItReports)
{
    const std::string module = install(kScripted, "zzab_ip1");
    // The value is named after the transport that the module reports, and holds the module's path.
    const auto listed = [] { return registry::getText(kRenamedKey + "Transports\\Network", NYX_TRANSPORT_IPV4); };
    Transports transports;

    // A transport and a type that are not known are no error, but nothing is listed.
    answers["TransportGetInfo"] = {.object = "<Transport>IR</Transport><TransportType>LIGHT</TransportType>"};
    EXPECT_EQ(transports.addTransport(module), ERROR_SUCCESS);
    EXPECT_FALSE(registry::keyExists(kRenamedKey + "Transports"));
    answers["TransportGetInfo"] = {.status = ERROR_GEN_FAILURE, .throws = true};
    EXPECT_EQ(transports.addTransport(module), ERROR_GEN_FAILURE);
    // After both attempts the module has been let go again, so asking for its information does not
    // keep it.
    EXPECT_FALSE(isLoaded("zzab_ip1"));

    answers["TransportGetInfo"] = {.object =
                                       "<Transport>IPv4</Transport><TransportType>NETWORK_TRANSPORT</TransportType>"};
    // The failure of the installation is passed on, yet the module stays listed and loaded until
    // it is removed.
    answers["TransportInstall"] = {ERROR_DISK_FULL};
    // Removal works by the transport's name and by the module's path. The entry and the loaded
    // module must both be gone, or the second round would not start afresh.
    for (const std::string& name : {std::string(NYX_TRANSPORT_IPV4), module}) {
        EXPECT_EQ(transports.addTransport(module), ERROR_SUCCESS);
        EXPECT_EQ(transports.installTransport(module), ERROR_DISK_FULL);
        EXPECT_EQ(listed(), module);
        EXPECT_TRUE(isLoaded("zzab_ip1"));

        EXPECT_EQ(transports.removeTransport(name), ERROR_SUCCESS);
        EXPECT_EQ(listed(), std::nullopt);
        EXPECT_FALSE(isLoaded("zzab_ip1"));
    }
    // The last round has removed the entry, so there is nothing left to find.
    EXPECT_EQ(transports.removeTransport(NYX_TRANSPORT_IPV4), ERROR_MOD_NOT_FOUND);
}

TEST_F(PluginLoading, AnOpenAnswersItsSecondAttemptThoughTheSearchInBetweenThrows)
{
    struct : Discoverer
    {
        Status discoverSpecific(const std::string&) override
        {
            calls.add("discoverSpecific");
            throwWin32("discoverSpecific", ERROR_NETWORK_UNREACHABLE);
        }
    } discoverer;
    install(kScripted, "zzabusb1");
    // Only the discoverer is scripted. The plug-in has no connection manager to offer, so the
    // opens meet the null connection.
    answers["TransportGetDiscoverer"] = {.object = &discoverer};
    registry::storeDevice("HidStore", "<Handle>7</Handle><Device>KelHid</Device><Transport>USB1</Transport>");

    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    // The answer is the null connection's. If the exception from the search got through, it would
    // be ERROR_NETWORK_UNREACHABLE instead.
    EXPECT_EQ(NyxOpenHid(1, 7), ERROR_INVALID_HANDLE);
    EXPECT_THAT(calls.take(), Contains("discoverSpecific"));
    EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
}

TEST_F(PluginLoading, UninstallingGoesOnPastModulesThatFail)
{
    // The first module does not exist, and the other two throw while uninstalling. The first
    // leaves no line, and each of the others is still initialized and uninitialized around its
    // failure.
    registry::setText(kRenamedKey + "Transports\\Local", "A", pathOf("none"));
    registry::setText(kRenamedKey + "Transports\\Local", "B", install(kScripted, "local"));
    registry::setText(kRenamedKey + "Transports\\Network", "C", install(kScripted, "network"));
    answers["TransportUninstall"] = {.throws = true};

    Transports().uninstallRegisteredTransports();
    EXPECT_THAT(calls.take(), ElementsAre("TransportInitialize", "TransportUninstall", "TransportUninitialize",
                                          "TransportInitialize", "TransportUninstall", "TransportUninitialize"));
}

TEST_F(PluginLoading, AnInterpreterThatFailsGivesNullCommandsAndIsTriedAgain)
{
    CommandManager manager;
    Interpreters interpreters("<Prefix>zzab</Prefix>");
    const auto managerOf = [&](const char* name) {
        return interpreters.getCommandManager("<Prefix>zzab</Prefix>" + describeCommand(name, "any"));
    };
    // All failures share this null manager, so later checks can compare pointers. It makes an
    // empty command even of raw bytes.
    CommandManager* const null = managerOf("Npa");
    EXPECT_EQ(BorrowedCommand(*null, describeRawCommand(asBytes("bytes")))->getSize(), 0);

    install(kScripted, "zzabinpa");
    for (const char* step : {"InterpreterInitialize", "GetCommandManager"}) {
        for (const bool throws : {false, true}) {
            // Replaces the whole script, so in the second half the initialization succeeds and
            // only the getter fails.
            answers = {{step, {.status = ERROR_NOT_READY, .throws = throws}}};
            EXPECT_EQ(managerOf("Npa"), null) << step;
        }
    }
    answers = {{"GetCommandManager", {.object = &manager}}};
    EXPECT_EQ(managerOf("Npa"), &manager);
    // Two attempts failed at the initialization. The third succeeded and was kept through the
    // failing getters, so asking again does not initialize again: 2 + 1 = 3.
    EXPECT_EQ(std::ranges::count(calls.take(), "InterpreterInitialize"), 3);

    install(kInitializeOnly, "zzabiesc");
    EXPECT_EQ(managerOf("Esc"), null);
}

TEST_F(PluginLoading, TheSettingsNameAnInterpretersFileButNotItsDirectory)
{
    std::filesystem::create_directory(sandbox.directory() / "sub");
    for (const char* name : {"zzabinpa", "zzabelse", "sub\\evil"})
        install(kScripted, name);
    // Creates new Interpreters each time, so the setting just written is the one in use, and lets
    // them go before the next attempt.
    const auto loads = [](const std::string& fileName) {
        registry::setText(kRenamedKey + "Interpreters", "Npa", fileName);
        return Interpreters().loadInterpreter("<Prefix>zzab</Prefix><Interpreter>Npa</Interpreter>") != nullptr;
    };

    // A separator of either kind or a stream suffix is refused, although each of these would lead
    // to an existing file. The refusal comes before loading, so no call is noted.
    for (const char* outside : {"sub\\evil", "sub/evil", "zzabelse.drv::$DATA"})
        EXPECT_FALSE(loads(outside)) << outside;
    EXPECT_THAT(calls.take(), IsEmpty());

    EXPECT_TRUE(loads("zzabelse"));
    // The temporary in loads() has let the module go. This object holds it again, which shows that
    // the setting replaces the default name and does not add to it.
    const Interpreters interpreters("<Prefix>zzab</Prefix>");
    EXPECT_TRUE(isLoaded("zzabelse"));
    EXPECT_FALSE(isLoaded("zzabinpa"));
}

TEST_F(PluginLoading, BytesGoToTheFirstInterpreterThatKnowsThem)
{
    install("tvdxinpa.dll", "zzabinpa");
    install("tvdxiesc.dll", "zzabiesc");
    Interpreters interpreters("<Prefix>zzab</Prefix>");
    // An unknown name gives the null manager, which serves below as the mark for "no interpreter".
    const auto managerOf = [&](const char* name) { return interpreters.getCommandManager(describeCommand(name, "")); };
    const std::string escape = describeRawCommand(asBytes("\x1b!"));

    EXPECT_EQ(interpreters.getCommandManager(escape), managerOf("Esc"));
    EXPECT_NE(managerOf("Esc"), managerOf("Unknown"));
    EXPECT_EQ(interpreters.getCommandManager(describeRawCommand(asBytes("text"))), managerOf("Unknown"));

    // Once there is a section, it alone names the candidates.
    registry::createKey(kRenamedKey + "Interpreters");
    // The section is empty, so no candidate is left, even though the same object found one a
    // moment ago.
    EXPECT_EQ(interpreters.getCommandManager(escape), managerOf("Unknown"));
}

TEST_F(PluginLoading, ARenamedLibraryOpensADeviceThroughItsOwnPlugins)
{
    install("tvdxusb1.dll", "zzcdusb1");
    // This is the real library under yet another prefix, so its plug-in is "zzcdusb1" and not one
    // of the fixture's.
    const UniqueModule renamed(LoadLibraryA(install("tvdxcore.dll", "zzcdcore").c_str()));
    registry::storeDevice("HidStore",
                          simulator::describe({simulator::kHid, NYX_FAMILY_KEL_HID, simulator::kAioMachine}));

    // The export is taken from the renamed module. Calling NyxInitialize() directly would reach
    // the library that the test itself is linked to.
    ASSERT_EQ(findExport<decltype(NyxInitialize)>(renamed.get(), "NyxInitialize")(), ERROR_SUCCESS);
    EXPECT_EQ(findExport<decltype(NyxOpenHid)>(renamed.get(), "NyxOpenHid")(1, simulator::kHid), ERROR_SUCCESS);
    EXPECT_TRUE(isLoaded("zzcdusb1"));
    EXPECT_EQ(findExport<decltype(NyxUninitialize)>(renamed.get(), "NyxUninitialize")(), ERROR_SUCCESS);
    EXPECT_FALSE(isLoaded("zzcdusb1"));
}

/// The connections of a transport that the test scripts, with the real library in front of them.
class ScriptedConnections : public PluginLoading
{
protected:
    /// Notes "open NAME" and "close NAME".
    struct Node : Adapter
    {
        explicit Node(const char* name) { setName(name); }
        Status doOpen() override { return note("open"); }
        Status doClose() override { return note("close"); }

        Status note(const char* what)
        {
            lent.add(what, ' ', getName());
            return ERROR_SUCCESS;
        }

        // Takes a reference and gives it back, since release() returns how many are left. A node
        // that nobody holds gives 0.
        std::uint32_t holders()
        {
            addRef();
            return release();
        }
    };

    /// Answers `next` to every request and notes "get NAME" and "release NAME".
    struct Lender : ConnectionManager
    {
        // Remembers the asking device, so that a test can call it directly. The node is lent
        // without a reference of the lender's own, and a null `next` stands for a transport with
        // nothing to lend.
        Connectable* getConnection(Device* asking, const std::string&, const std::string& name) override
        {
            lent.add("get ", name);
            device = asking;
            return next;
        }

        void releaseConnection(Connectable* connection) override { lent.add("release ", connection->getName()); }

        Connectable* next = nullptr;
        Device* device = nullptr;
    };

    ScriptedConnections()
    {
        // The members are ready before this body runs, so the library is loaded. Its plug-in and
        // its script have to be in place before a device asks for a connection.
        install(kScripted, "zzcdusb1");
        answers["TransportGetConnectionManager"] = {.object = &lender};
        EXPECT_EQ(nyx<decltype(NyxInitialize)>("NyxInitialize")(), ERROR_SUCCESS);
    }

    ~ScriptedConnections() override
    {
        // Uninitializes while the module is still loaded and the lender it may call still exists.
        // Then the journal, which all tests share, is emptied.
        EXPECT_EQ(nyx<decltype(NyxUninitialize)>("NyxUninitialize")(), ERROR_SUCCESS);
        lent.take();
    }

    template <class Function>
    Function* nyx(const char* name) const
    {
        return findExport<Function>(renamed.get(), name);
    }

    /// Of a device of that family on USB1, or on another transport.
    static std::string describeDevice(DeviceHandle handle, const char* family, const char* transport = "USB1")
    {
        return makeXmlElement("Handle", std::to_string(handle)) + makeXmlElement("Device", family) +
               makeXmlElement("Transport", transport);
    }

    // Static, because the nested nodes and the lender have no pointer to the fixture.
    static inline Journal lent;
    Lender lender;
    const UniqueModule renamed{LoadLibraryA(install("tvdxcore.dll", "zzcdcore").c_str())};
};

TEST_F(ScriptedConnections, AHidClosesTheConnectionThatItOpenedWhateverItsTransportAnswersBy)
{
    auto* const open = nyx<decltype(NyxOpenHid)>("NyxOpenHid");
    auto* const close = nyx<decltype(NyxCloseHid)>("NyxCloseHid");
    Node alert("alert");
    lender.next = &alert;
    registry::storeDevice("HidStore", describeDevice(7, "KelHid"));
    registry::storeDevice("HidStore", describeDevice(8, "KelHid", "RUV3"));

    // The transport lends nothing at the close.
    ASSERT_EQ(open(1, 7), ERROR_SUCCESS);
    // The connection goes back to the transport right after the open, so the device needs a
    // reference of its own until the close.
    EXPECT_THAT(lent.take(), ElementsAre("get alert", "open alert", "release alert"));
    lender.next = nullptr;
    EXPECT_EQ(close(1, 7), ERROR_SUCCESS);
    // Nothing was lent this time, so nothing is released, and the close goes to the node kept
    // since the open.
    EXPECT_THAT(lent.take(), ElementsAre("get alert", "close alert"));
    EXPECT_EQ(alert.holders(), 0);

    // The store names another transport at the close.
    lender.next = &alert;
    ASSERT_EQ(open(1, 7), ERROR_SUCCESS);
    // Replaces the stored device under the same handle. It is already open, so the second open
    // succeeds although its new transport has no plug-in, and two closes are needed.
    registry::storeDevice("HidStore", describeDevice(7, "KelHid", "RUV3"));
    ASSERT_EQ(open(1, 7), ERROR_SUCCESS);
    EXPECT_EQ(close(1, 7), ERROR_SUCCESS);
    EXPECT_EQ(close(1, 7), ERROR_SUCCESS);
    const Journal::Lines lines = lent.take();
    EXPECT_THAT(lines, Contains("close alert"));
    // Whatever is lent must be given back, however often the library asks.
    EXPECT_EQ(std::ranges::count(lines, "get alert"), std::ranges::count(lines, "release alert"));

    // No device of a missing transport opens, and neither does an unknown one.
    EXPECT_EQ(open(1, 8), ERROR_INVALID_HANDLE);
    EXPECT_EQ(open(1, 99), ERROR_INVALID_HANDLE);
}

TEST_F(ScriptedConnections, ACardReaderClosesItsConnectionAfterAConfigurationChange)
{
    Node bidi("bidi");
    lender.next = &bidi;
    registry::storeDevice("CardReaderStore", describeDevice(9, "KelCardReader"));
    ASSERT_EQ(nyx<decltype(NyxOpenCardReader)>("NyxOpenCardReader")(1, 9), ERROR_SUCCESS);
    EXPECT_THAT(lent.take(), ElementsAre("get bidi", "open bidi", "release bidi"));

    lender.next = nullptr;
    ASSERT_TRUE(lender.device);
    // Moves the open device to a transport without a plug-in, so the new settings no longer lead
    // to the connection that has to be closed.
    EXPECT_EQ(lender.device->doOnConfigurationChange(describeDevice(9, "KelCardReader", "RUV3")), ERROR_SUCCESS);
    EXPECT_EQ(nyx<decltype(NyxCloseCardReader)>("NyxCloseCardReader")(1, 9), ERROR_SUCCESS);
    EXPECT_THAT(lent.take(), ElementsAre("get bidi", "close bidi"));
    EXPECT_EQ(bidi.holders(), 0);
}

TEST_F(ScriptedConnections, APrinterEndsItsJobOnTheConnectionOfTheJob)
{
    // Two nodes tell the connection of the open printer from that of the job; `next` changes
    // between the two calls.
    Node bidi("bidi");
    Node print("print");
    lender.next = &bidi;
    registry::storeDevice("PrinterStore", describeDevice(5, "KelPrinter"));
    ClientId client = 0;
    ASSERT_EQ(nyx<decltype(NyxGetClientId)>("NyxGetClientId")(&client), ERROR_SUCCESS);
    ASSERT_EQ(nyx<decltype(NyxOpenPrinter)>("NyxOpenPrinter")(client, 5), ERROR_SUCCESS);
    // A job that needs no answer of the printer's.
    ASSERT_EQ(nyx<decltype(NyxSetJobStringPrinter)>("NyxSetJobStringPrinter")(client, 5, property::FirmwareUpdate, "1"),
              ERROR_SUCCESS);
    lender.next = &print;
    ASSERT_EQ(nyx<decltype(NyxStartJobPrinter)>("NyxStartJobPrinter")(client, 5, 7, "Queue", "pc", "letter", "user"),
              ERROR_SUCCESS);
    // The second request falls inside the first, and each is matched by a release. Only the first
    // opens the connection.
    EXPECT_THAT(lent.take(), ElementsAre("get bidi", "open bidi", "release bidi", "get print", "open print",
                                         "get print", "release print", "release print"));

    // Ending the job must close the node that the start opened, without the transport's help. The
    // other node stays open until the printer is closed.
    lender.next = nullptr;
    EXPECT_EQ(nyx<decltype(NyxEndJobPrinter)>("NyxEndJobPrinter")(client, 5), ERROR_SUCCESS);
    EXPECT_THAT(lent.take(), Contains("close print"));
    EXPECT_EQ(print.holders(), 0);
    EXPECT_EQ(nyx<decltype(NyxClosePrinter)>("NyxClosePrinter")(client, 5), ERROR_SUCCESS);
    EXPECT_THAT(lent.take(), Contains("close bidi"));
    EXPECT_EQ(bidi.holders(), 0);
}

using TransportsLog = FoundationFixture;

TEST_F(TransportsLog, ShowsWhyATransportWithoutADllIsNotLoaded)
{
    // Comes before the logger is created. The logger is destroyed before the log is read.
    registry::switchLogOn();
    Logger::createInstance();
    EXPECT_EQ(Transports().loadTransportDll(NYX_TRANSPORT_RUV3), nullptr);
    Logger::destroyInstance();
    EXPECT_THAT(sandbox.readLog(), HasSubstr("Transports::loadTransportDll() exception=127"));
}

} // namespace

// Outside the unnamed namespace, so that it has external linkage. An export without a scripted
// answer gets a default one, which the tests rely on as success without an object.
PluginAnswer AnswerPluginCall(const char* exportName)
{
    calls.add(exportName);
    // The call is already in the journal at this point, which a waiting test relies on. The time
    // limit keeps a forgotten gate from blocking the run for good.
    if (initializeGate && std::string_view(exportName) == "TransportInitialize") {
        EXPECT_TRUE(initializeGate->wait(kLongEnough));
    }
    // Several threads may get here at once. find() leaves the map as it is, whereas operator[]
    // would insert a missing export.
    const auto answer = answers.find(exportName);
    return answer != answers.end() ? answer->second : PluginAnswer();
}

} // namespace tavdex::test
