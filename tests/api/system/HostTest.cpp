// What the host answers where the system under the tests cannot be made to: with a UTF-8 code page, or a USB scanner,
// or with a second caller that arrives at the worst moment.

#include "support/DirectFixture.h"
#include "support/ReplacedImport.h"

#include <future>

// This program's import table holds these, and the library's code that is linked into it calls through them.
extern "C" decltype(&GetACP) __imp_GetACP;
extern "C" decltype(&DeviceIoControl) __imp_DeviceIoControl;
extern "C" decltype(&GetComputerNameA) __imp_GetComputerNameA;
extern "C" decltype(&RegSetValueExA) __imp_RegSetValueExA;
extern "C" decltype(&WaitForSingleObject) __imp_WaitForSingleObject;

namespace tavdex::test {
namespace {

using namespace std::string_literals;

using HostTest = DirectFixture;

/// Two calls on the host facts, the second made while the first is held up between reading the facts and writing them
/// back. The first is let go once the second has either come to wait for a lock or run to its end: so a second that
/// is not kept out changes the facts inside the first one's window, every time.
class HostFactsRaceTest : public HostTest
{
protected:
    HostFactsRaceTest()
    {
        armed = false;
        watched = 0;
        for (const UniqueHandle* event : {&held, &resume, &cameFar})
            ResetEvent(event->get());
    }

    /// Runs `first` until a stand-in that calls `holdUp` holds it, then `second` as far as it gets, then both to the
    /// end.
    template <class First, class Second>
    void race(First first, Second second)
    {
        auto firstDone = std::async(std::launch::async, [&] {
            armed = true;
            return first();
        });
        if (realWait(held.get(), kLongestWait) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the first call never got there";
            SetEvent(resume.get());
            return;
        }

        auto secondDone = std::async(std::launch::async, [&] {
            watched = GetCurrentThreadId();
            const Status status = second();
            watched = 0;
            SetEvent(cameFar.get());
            return status;
        });
        EXPECT_EQ(realWait(cameFar.get(), kLongestWait), WAIT_OBJECT_0) << "the second call hangs";
        SetEvent(resume.get());
        EXPECT_EQ(firstDone.get(), ERROR_SUCCESS);
        EXPECT_EQ(secondDone.get(), ERROR_SUCCESS);
    }

    /// In an import's stand-in: holds up the call that comes first after `race` began.
    static void holdUp()
    {
        if (armed.exchange(false)) {
            SetEvent(held.get());
            realWait(resume.get(), INFINITE);
        }
    }

    static DWORD WINAPI waitAndTell(HANDLE handle, DWORD limit)
    {
        if (limit == INFINITE && GetCurrentThreadId() == watched)
            SetEvent(cameFar.get());
        return realWait(handle, limit);
    }

    /// All the bytes, terminating zero included.
    static Output get(const char* fact)
    {
        std::string buffer(100, '?');
        std::uint32_t needed = 0;
        const Status status = NyxGetHostInfo(client, fact, buffer.data(), buffer.size(), &needed);
        return {status, status == ERROR_SUCCESS ? buffer.substr(0, needed) : ""};
    }

    static constexpr DWORD kLongestWait = 30'000;
    static inline const auto realWait = __imp_WaitForSingleObject;
    static inline const auto realRegSetValue = __imp_RegSetValueExA;
    static inline const auto realGetComputerName = __imp_GetComputerNameA;
    static inline std::atomic<bool> armed;
    static inline std::atomic<DWORD> watched;
    static inline UniqueHandle held{CreateEventA(nullptr, false, false, nullptr)};
    static inline UniqueHandle resume{CreateEventA(nullptr, false, false, nullptr)};
    static inline UniqueHandle cameFar{CreateEventA(nullptr, false, false, nullptr)};
    const ReplacedImport<decltype(&WaitForSingleObject)> waiting{__imp_WaitForSingleObject, waitAndTell};
};

TEST_F(HostTest, ACodePageOfFiveDigitsIsAnsweredWhole)
{
    const ReplacedImport utf8(__imp_GetACP, []() -> UINT { return CP_UTF8; });
    char buffer[6];
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetHostInfo(client, NYX_PROPERTY_CODE_PAGE, buffer, 5, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 6);
    ASSERT_EQ(NyxGetHostInfo(client, NYX_PROPERTY_CODE_PAGE, buffer, 6, &needed), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "65001");
}

TEST_F(HostTest, AWiaScannerIsDescribedByItsUsbDescriptors)
{
    const ReplacedImport driver(__imp_DeviceIoControl, [](HANDLE, DWORD code, void* request, DWORD requestSize,
                                                          void* answer, DWORD, DWORD* returned, OVERLAPPED*) {
        static const std::map<std::string, std::string> descriptors = {
            {"\x01\0\0\0"s, "\x12\x01\0\0\0\0\0\0\x34\x12\x59\x01\0\0\0\0\x07\0"s},
            {"\x03\x07\x09\x04", "\x08\x03X\0Y\0Z\0"s},
        };
        EXPECT_EQ(code, 0x80002020);
        const std::string& descriptor = descriptors.at({static_cast<char*>(request), requestSize});
        *returned = descriptor.copy(static_cast<char*>(answer), descriptor.size());
        return TRUE;
    });
    const std::string scanner = "<Other>1</Other><CreateFileName>NUL</CreateFileName>";
    const std::string info = "<Vid>4660</Vid><Pid>345</Pid><SerialNumber>XYZ</SerialNumber>";

    std::string buffer(65, '?');
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), nullptr, 1000, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), buffer.data(), 61, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 62);
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), buffer.data(), 64, &needed), ERROR_SUCCESS);
    EXPECT_EQ(buffer, info + "\0\0\0?"s);
}

TEST_F(HostFactsRaceTest, SetsOfDifferentFactsAtOnceLoseNeither)
{
    const ReplacedImport writing(
        __imp_RegSetValueExA,
        [](HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* bytes, DWORD size) -> LSTATUS {
            if (std::string_view(name) == "HostInfo1")
                holdUp();
            return realRegSetValue(key, name, reserved, type, bytes, size);
        });
    race([] { return NyxSetHostInfo(client, NYX_PROPERTY_PC_NAME, "Desk", 5); },
         [] { return NyxSetHostInfo(client, NYX_PROPERTY_CODE_PAGE, "437", 4); });

    EXPECT_EQ(get(NYX_PROPERTY_PC_NAME), ok("Desk\0"s));
    EXPECT_EQ(get(NYX_PROPERTY_CODE_PAGE), ok("437\0"s));
}

TEST_F(HostFactsRaceTest, ADefaultThatIsReadNeverReplacesASetMeanwhile)
{
    char computer[MAX_PATH];
    DWORD length = sizeof computer;
    ASSERT_TRUE(GetComputerNameA(computer, &length));
    const ReplacedImport naming(__imp_GetComputerNameA, [](char* name, DWORD* size) -> BOOL {
        holdUp();
        return realGetComputerName(name, size);
    });
    std::string answered;
    race(
        [&] {
            const Output read = get(NYX_PROPERTY_PC_NAME);
            answered = read.value;
            return read.status;
        },
        [] { return NyxSetHostInfo(client, NYX_PROPERTY_PC_NAME, "Mine", 5); });

    EXPECT_EQ(answered, std::string(computer).substr(0, 14) + '\0');
    EXPECT_EQ(get(NYX_PROPERTY_PC_NAME), ok("Mine\0"s));
}

} // namespace
} // namespace tavdex::test
