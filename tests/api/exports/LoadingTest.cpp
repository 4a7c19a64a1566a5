// The DLL as a program loads and frees it at run time. No *DllTest can do that: its imports keep the DLL loaded.

#include "support/LibraryFixture.h"

#include <tlhelp32.h>

#include <set>

namespace tavdex::test {
namespace {

#define EXPORT(library, name) findExport<decltype(name)>(library.get(), #name)

std::set<DWORD> ownThreads()
{
    std::set<DWORD> threads;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        if (thread.th32OwnerProcessID == GetCurrentProcessId())
            threads.insert(thread.th32ThreadID);
    }
    return threads;
}

using Loading = InstalledFixture;

TEST_F(Loading, TheLibraryCanBeFreedAfterItsLastUninitializeHoweverBusyItWas)
{
    storeCatalog();
    registry::setText(kLocalKey + "Transports\\Local", "USB1", "tvdxusb1.dll");
    registry::setLong(kLocalKey + "Runtime\\SupportedDevices", "USB1KelCardReader", 1);
    const std::set<DWORD> threadsBefore = ownThreads();

    for (int round = 1; round <= 2; ++round) {
        UniqueModule library(LoadLibraryA("tvdxcore.dll"));
        ASSERT_EQ(EXPORT(library, NyxInitialize)(), ERROR_SUCCESS);
        EXPECT_EQ(ownThreads(), threadsBefore);

        // Each registration starts a thread. Nothing is closed or unregistered, and reports keep coming.
        ASSERT_EQ(EXPORT(library, NyxOpenHid)(client, kHid), ERROR_SUCCESS);
        ASSERT_EQ(EXPORT(library, NyxRegisterForReportsHid)(client, kHid, onData), ERROR_SUCCESS);
        ASSERT_EQ(EXPORT(library, NyxRegisterForReportsHids)(other, onData), ERROR_SUCCESS);
        ASSERT_EQ(EXPORT(library, NyxRegisterForReportsCardReader)(client, onCardReport), ERROR_SUCCESS);
        simulator[kHid].inBackground().send("button", kAlways);
        ASSERT_TRUE(events.waitFor("data 601 button to other"));

        ASSERT_EQ(EXPORT(library, NyxUninitialize)(), ERROR_SUCCESS);
        EXPECT_EQ(ownThreads(), threadsBefore);
        events.take();
        library.reset();

        EXPECT_EQ(GetModuleHandleA("tvdxcore.dll"), nullptr);
        EXPECT_EQ(simulator[kHid].send("late"), ERROR_NOT_READY);
        EXPECT_THAT(events.take(), testing::IsEmpty());
        for (const auto plugin : {Simulator::Usb1, Simulator::Npa, Simulator::Objectstore, Simulator::Esc})
            EXPECT_EQ(simulator.counts(plugin).uninitialized, round);
    }
}

TEST_F(Loading, AStartThatFailedHalfwayIsCompletedByTheNext)
{
    // A copy with a local id of its own, whose discovery mutex no other test needs.
    const std::filesystem::path copy = sandbox.directory() / "halfcore.dll";
    std::filesystem::copy_file("tvdxcore.dll", copy);
    const UniqueModule library(LoadLibraryW(copy.c_str()));
    UniqueHandle squatter(CreateEventA(nullptr, FALSE, FALSE, "Global\\halfdiscoveryMutex"));

    EXPECT_EQ(EXPORT(library, NyxInitialize)(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(EXPORT(library, NyxResume)(), ERROR_INVALID_FUNCTION);

    squatter.reset();
    EXPECT_EQ(EXPORT(library, NyxInitialize)(), ERROR_SUCCESS);
    EXPECT_EQ(EXPORT(library, NyxResume)(), ERROR_SUCCESS);
    EXPECT_EQ(EXPORT(library, NyxUninitialize)(), ERROR_SUCCESS);
    EXPECT_EQ(EXPORT(library, NyxResume)(), ERROR_INVALID_FUNCTION);
}

} // namespace
} // namespace tavdex::test
