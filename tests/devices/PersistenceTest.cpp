#include "devices/persistence/DeviceAuthorization.h"
#include "devices/persistence/DevicePersistence.h"
#include "devices/persistence/PrinterCacheStore.h"
#include "foundation/ScopeExit.h"
#include "foundation/system/Paths.h"
#include "foundation/text/StringBuilder.h"
#include "foundation/text/XmlElements.h"
#include "support/FoundationFixture.h"

#include <thread>

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string printerOn(const char* transport, const std::string& more = "")
{
    return compose("<Handle>7</Handle><Transport>", transport, "</Transport>", more);
}

/// The library under a name of its own, since windows are shared between tests.
class PersistenceTest : public testing::Test
{
protected:
    PersistenceTest()
    {
        const std::filesystem::path copy = sandbox.directory() / (localId + "core.dll");
        std::filesystem::copy_file(std::filesystem::path(getModuleFileName(nullptr)).replace_filename("zqsm.dll"),
                                   copy);
        library.reset(LoadLibraryW(copy.c_str()));
        registry::createKey(localKey);
        Localize::createInstance(library.get());
    }

    ~PersistenceTest() override { Localize::destroyInstance(); }

    const std::string localId = compose("zz", GetCurrentProcessId());
    const std::string localKey = kBrandKey + "\\Nyx\\Local\\" + localId + "\\";
    Sandbox sandbox;
    UniqueModule library;
    DevicePersistence stores;
};

TEST_F(PersistenceTest, EachKindHasItsOwnStore)
{
    const std::string device = "<Handle>7</Handle><Portname>Port</Portname>";
    for (const auto& [kind, store] : {std::pair(DeviceKind::Printer, "PrinterStore"),
                                      {DeviceKind::Scanner, "ScannerStore"},
                                      {DeviceKind::Hid, "HidStore"},
                                      {DeviceKind::CardReader, "CardReaderStore"}}) {
        std::string found;
        EXPECT_EQ(stores.save(kind, "<Portname>Port</Portname>"), ERROR_NOT_FOUND);
        EXPECT_THAT(stores.enumerate(kind), IsEmpty());
        EXPECT_EQ(stores.save(kind, device), ERROR_SUCCESS);
        EXPECT_EQ(registry::storedDevice(store, 7), device);
        EXPECT_EQ(stores.findByPort(kind, "PORT", found), ERROR_SUCCESS);
        EXPECT_EQ(found, device);
    }

    EXPECT_EQ(stores.remove(DeviceKind::Hid, 7), ERROR_SUCCESS);
    EXPECT_THAT(stores.enumerate(DeviceKind::Hid), IsEmpty());
    EXPECT_THAT(stores.enumerate(DeviceKind::Scanner), ElementsAre(device));
}

TEST_F(PersistenceTest, APrinterThatIsFoundAgainKeepsWhatWasSetOnIt)
{
    const std::string none = "<Portname></Portname>";
    const std::string oldPort = "<Portname>old</Portname>";
    const std::string newPort = "<Portname>new</Portname>";
    const std::string on = "<TrueEndOfJob>1</TrueEndOfJob>";
    const std::string off = "<TrueEndOfJob>0</TrueEndOfJob>";
    const struct
    {
        const char* transport;
        std::string stored, found, merged;
    } cases[] = {
        {"USB1", oldPort + "<Pid>1</Pid>", newPort, oldPort},
        {"USB1", none, newPort, newPort},
        {"USB1", "", on, on},
        {"IPv4", on, off, on},
        {"IPv4", off, on, off},
        {"ruv3", oldPort, newPort, oldPort},
        {"RUV3", oldPort + on, newPort, newPort},
        {"RUV3", oldPort, none, oldPort},
        {"RUV3", oldPort, "", oldPort},
        {"RUV3", "", "", none},
    };

    for (const auto& [transport, stored, found, merged] : cases) {
        registry::storeDevice("PrinterStore", printerOn(transport, stored));
        EXPECT_EQ(stores.persistPrinter(printerOn(transport, found)), ERROR_SUCCESS);
        EXPECT_EQ(registry::storedDevice("PrinterStore", 7), printerOn(transport, merged)) << stored << " + " << found;
    }

    EXPECT_EQ(stores.persistPrinter("<Handle>8</Handle>"), ERROR_NOT_FOUND);
    EXPECT_EQ(stores.persistPrinter("<Transport>USB1</Transport>"), ERROR_NOT_FOUND);
    EXPECT_EQ(stores.enumerate(DeviceKind::Printer).size(), 1);
}

TEST_F(PersistenceTest, APortThatIsSetWhileThePrinterIsFoundAgainIsNotLost)
{
    const std::jthread discoveries([&](const std::stop_token& token) {
        while (!token.stop_requested())
            stores.persistPrinter(printerOn("USB1"));
    });

    for (int port = 0; port < 100; ++port) {
        const std::string printer = printerOn("USB1", makeXmlElement("Portname", compose(port)));
        ASSERT_EQ(stores.save(DeviceKind::Printer, printer), ERROR_SUCCESS);
        ASSERT_THAT(stores.enumerate(DeviceKind::Printer), ElementsAre(printer));
    }
}

TEST_F(PersistenceTest, OnlyAPrinterOfRuv3IsAnnouncedToTheEnumeratorWindow)
{
    const std::string name = localId + "_enumeratorWindow";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = name.c_str();
    ASSERT_TRUE(RegisterClassA(&windowClass));
    const ScopeExit unregister([&] { UnregisterClassA(name.c_str(), nullptr); });
    const Unique<HWND, DestroyWindow> window(
        CreateWindowA(name.c_str(), name.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);

    stores.persistPrinter(printerOn("IPv4"));
    stores.save(DeviceKind::Printer, printerOn("RUV3"));
    stores.persistPrinter(printerOn("RUV3"));

    std::vector<std::string> messages;
    for (MSG message; PeekMessageA(&message, window.get(), WM_USER, WM_APP, PM_REMOVE);)
        messages.push_back(compose(message.message, ' ', message.wParam, ' ', message.lParam));
    EXPECT_THAT(messages, ElementsAre("1124 0 7"));
}

TEST_F(PersistenceTest, TheLastCacheOfEachPrinterIsKept)
{
    PrinterCacheStore caches;
    Data cache(std::string("read, unread"));
    EXPECT_EQ(caches.writeCache(7, cache), ERROR_SUCCESS);
    cache.consume(6, false);
    EXPECT_EQ(caches.writeCache(7, cache), ERROR_SUCCESS);

    Data stored;
    EXPECT_EQ(caches.readCache(7, stored), ERROR_SUCCESS);
    EXPECT_EQ(asText(stored.bytes()), "unread");
    EXPECT_EQ(caches.readCache(8, stored), ERROR_NOT_FOUND);
    registry::setText(kSharedKey + "PrinterCache", "9", "no cache");
    EXPECT_NE(caches.readCache(9, stored), ERROR_SUCCESS);
}

class AuthorizationTest : public PersistenceTest
{
protected:
    bool isAuthorized(std::uint32_t vid, std::uint32_t pid, const std::string& deviceId = "")
    {
        return authorization.isAuthorized(
            compose("<Vid>", vid, "</Vid><Pid>", pid, "</Pid>", makeXmlElement("1284DeviceId", deviceId)));
    }

    void list(const char* section, const std::string& entry)
    {
        registry::setText(localKey + "Runtime\\" + section, entry, entry);
    }

    DeviceAuthorization authorization;
};

TEST_F(AuthorizationTest, GoesByTheListsOfIds)
{
    EXPECT_FALSE(isAuthorized(0x12AB, 17));
    EXPECT_EQ(registry::getLong(localKey + "Filters", "Filtering"), 1);

    list("Vids", "<Vid>12aB</Vid>");
    EXPECT_TRUE(isAuthorized(0x12AB, 1));
    EXPECT_FALSE(isAuthorized(0x12AB, 0));
    EXPECT_FALSE(isAuthorized(0x12AC, 1));
    EXPECT_FALSE(authorization.isAuthorized("<Vid>4779</Vid>"));
    // Read as if it followed "0x", so an "x" within is a digit of no value.
    list("Vids", "<Vid>12x34</Vid>");
    EXPECT_TRUE(isAuthorized(0x12034, 1));
    EXPECT_FALSE(isAuthorized(0x34, 1));

    registry::setLong(localKey + "Runtime", "BoundaryPid", 16);
    list("VidPidInclusion", "<Vid>12AB</Vid>");
    list("VidPidInclusion", "<Vid>12AB</Vid><Pid>E</Pid>");
    list("VidPidInclusion", "<Vid>12AB</Vid><Pid>F</Pid>");
    list("VidPidExclusion", "<Vid>12AB</Vid><Pid>E</Pid>");
    list("VidPidExclusion", "<Vid>12AB</Vid><Pid>12</Pid>");
    for (const std::uint32_t pid : {0, 14, 15, 16, 17, 18})
        EXPECT_EQ(isAuthorized(0x12AB, pid), pid == 15 || pid == 17) << pid;
}

TEST_F(AuthorizationTest, AsksForTheManufacturerUnlessThatIsSwitchedOff)
{
    list("Vids", "<Vid>1</Vid>");
    EXPECT_FALSE(isAuthorized(1, 1, "MFG:Stranger;"));
    registry::setLong(localKey + "Filters", "Oem", 0);
    EXPECT_TRUE(isAuthorized(1, 1, "MFG:Stranger;"));
    EXPECT_FALSE(isAuthorized(2, 1, "MFG:Stranger;"));

    registry::setLong(localKey + "Filters", "Oem", 1);
    registry::setLong(localKey + "Filters", "Filtering", 0);
    EXPECT_TRUE(isAuthorized(2, 1, "MFG:Stranger;"));
    EXPECT_TRUE(authorization.isAuthorized(""));
}

} // namespace
} // namespace tavdex::test
