// All 93 exports side by side: their names and ordinals, their argument checks, and the buffer rule.

#include "support/LibraryFixture.h"

#include <map>
#include <set>

namespace tavdex::test {
namespace {

using namespace testing;

/// A good argument, and what the export answers when it is null or 0 instead.
template <class Value>
struct Checked
{
    Value good;
    /// None when that changes nothing.
    std::optional<Status> refusal;
};

template <class Value>
Checked<Value> must(Value good, Status refusal = ERROR_INVALID_PARAMETER)
{
    return {good, refusal};
}

template <class Value>
Checked<Value> may(Value good)
{
    return {good, std::nullopt};
}

struct Row
{
    std::string name;
    /// To good arguments. None for a call that takes long or changes the installation: it has tests of its own.
    std::optional<Status> answer;
    std::vector<std::optional<Status>> refusals;
    /// With the argument of that index null or 0.
    std::function<Status(std::size_t)> call;

    Status callWell() const { return call(refusals.size()); }
};

template <class... Parameters, class... Values>
Row row(const char* name, Status (*function)(Parameters...), std::optional<Status> answer, Checked<Values>... arguments)
{
    const auto call = [=](std::size_t spoiled) {
        return [&]<std::size_t... Index>(std::index_sequence<Index...>)
        {
            return function((Index == spoiled ? Values{} : arguments.good)...);
        }
        (std::index_sequence_for<Values...>());
    };
    return {name, answer, {arguments.refusal...}, call};
}

#define ROW(function, ...) row(#function, function, __VA_ARGS__)

/// For empty stores, and a handle, a port and a transport that nobody knows.
std::vector<Row> allExports()
{
    using F = InstalledFixture;
    constexpr Status Ok = ERROR_SUCCESS;
    constexpr Status NoDevice = ERROR_INVALID_HANDLE;
    constexpr Status NotStored = ERROR_NOT_FOUND;
    constexpr Status NoPort = ERROR_UNKNOWN_PORT;
    constexpr Status Cannot = ERROR_INVALID_FUNCTION;
    constexpr auto Elsewhere = std::nullopt;

    static std::uint32_t number;
    static char text[64];
    static wchar_t wide[32];
    static std::uint8_t bytes[64];

    const auto client = may(F::client);
    const auto realClient = must(F::client);
    const auto handle = must(4242u, NoDevice);
    const auto key = must(NYX_PROPERTY_PORTNAME);
    const auto transport = must("NONE");
    const auto name = must("name");
    const auto anyText = may("");
    const auto anyWide = may(L"");
    const auto anyNumber = may(1u);
    const auto size = must(64u);
    const auto anySize = may(64u);
    const auto out = must(&number);
    const auto textBuffer = must(text);
    const auto buffer = must(bytes);
    const auto request = must(asBytes("hello").data());
    const auto monitor = must(reinterpret_cast<_MONITORINIT*>(bytes)); // not read, since nothing is found
    const auto jobValue = must("1", NoDevice);
    const auto onDevice = must(F::onDevice);
    const auto onWindowsDevice = must(F::onWindowsDevice);
    const auto onNotification = must(F::onNotification);

    return {
        ROW(NyxInitialize, Elsewhere),
        ROW(NyxUninitialize, Elsewhere),
        ROW(NyxGetClientId, Ok, out),
        ROW(NyxSetClientInfo, Ok, client, key, name),
        ROW(NyxSuspend, Ok),
        ROW(NyxResume, Ok),

        ROW(NyxInstall, Ok),
        ROW(NyxUninstall, Elsewhere),
        ROW(NyxAddTransport, Elsewhere, transport),
        ROW(NyxRemoveTransport, Elsewhere, transport),
        ROW(NyxAddMonitor, Elsewhere),

        ROW(NyxGetHostInfo, NotStored, client, key, textBuffer, size, out),
        ROW(NyxSetHostInfo, Ok, client, must(NYX_PROPERTY_PC_NAME), name, size),

        ROW(NyxDiscovery, Ok, client, transport, anyText),
        ROW(NyxCancelDiscovery, Cannot, client, transport, anyText),
        ROW(NyxDiscoveryXcv, Ok, client, transport, must(""), monitor),
        ROW(NyxGetDiscoveryDefaults, Cannot, client, transport, textBuffer, size, out),
        ROW(NyxSetDiscoveryDefaults, Cannot, client, transport, name),
        ROW(NyxRegisterForSystemNotifications, Ok, realClient, anyNumber, onNotification),
        ROW(NyxUnregisterForSystemNotifications, Ok, client),

        ROW(NyxEnumPrinters, Ok, client, transport, anyText, onDevice),
        ROW(NyxEnumScanners, Ok, client, transport, anyText, onDevice),
        ROW(NyxEnumHids, Ok, client, transport, anyText, onDevice),
        ROW(NyxEnumCardReaders, Ok, client, transport, anyText, onDevice),
        ROW(NyxEnumSpecificPrinter, NoPort, client, name, out),
        ROW(NyxEnumSpecificScanner, NoPort, client, name, out),
        ROW(NyxEnumSpecificHid, NoPort, client, name, out),
        ROW(NyxEnumSpecificCardReader, NoPort, client, name, out),
        ROW(NyxEnumWindowsPrinters, Ok, client, transport, anyText, onWindowsDevice),
        ROW(NyxEnumWindowsScanners, Ok, client, transport, anyText, onWindowsDevice),
        ROW(NyxEnumWindowsHids, Ok, client, transport, anyText, onWindowsDevice),
        ROW(NyxValidatePortName, Ok, client, name),

        ROW(NyxOpenPrinter, NoDevice, client, handle),
        ROW(NyxClosePrinter, NoDevice, client, handle),
        ROW(NyxDeletePrinter, ERROR_FILE_NOT_FOUND, client, handle),
        ROW(NyxStartJobPrinter, NoDevice, client, handle, anyNumber, name, anyText, anyText, anyText),
        ROW(NyxStartJobPrinterW, NoDevice, client, handle, anyNumber, must(L"name"), anyWide, anyWide, anyWide),
        ROW(NyxWritePrinter, NoDevice, client, handle, buffer, size, out),
        ROW(NyxEndJobPrinter, NoDevice, client, handle),
        ROW(NyxCancelJobPrinter, Ok, client, handle),
        ROW(NyxSetJobStringPrinter, NoDevice, client, handle, key, jobValue),
        ROW(NyxExchangeBidiPrinter, NoDevice, client, handle, request, must(5u, ERROR_ACCESS_DENIED), buffer, anySize,
            out),
        ROW(NyxExchangeNpaPrinter, NoDevice, client, handle, request, must(5u, ERROR_ACCESS_DENIED), buffer, anySize,
            out),
        ROW(NyxGetCurrentStatePrinter, NoDevice, client, handle, out),
        ROW(NyxGetCachePrinter, NoDevice, client, handle, buffer, anySize, out),
        ROW(NyxGetLongPrinter, NotStored, client, handle, key, out),
        ROW(NyxGetStringPrinter, NotStored, client, handle, key, textBuffer, size, out),
        ROW(NyxGetWideStringPrinter, NotStored, client, handle, key, must(wide), size, out),
        ROW(NyxGetByteArrayPrinter, NotStored, client, handle, key, buffer, anySize, out),
        ROW(NyxSetLongPrinter, NoDevice, client, handle, key, anyNumber),
        ROW(NyxSetStringPrinter, NoDevice, client, handle, key, name),
        ROW(NyxSetByteArrayPrinter, NoDevice, client, handle, key, buffer, size),
        ROW(NyxRegisterForAlertsPrinter, NoDevice, realClient, handle, anyNumber, must(F::onAlert)),
        ROW(NyxUnregisterForAlertsPrinter, NoDevice, client, handle),
        ROW(NyxRegisterForNotificationsPrinter, NoDevice, realClient, handle, anyNumber, onNotification),
        ROW(NyxUnregisterForNotificationsPrinter, NoDevice, client, handle),

        ROW(NyxOpenScanner, NoDevice, client, handle),
        ROW(NyxCloseScanner, NoDevice, client, handle),
        ROW(NyxDeleteScanner, ERROR_FILE_NOT_FOUND, client, handle),
        ROW(NyxStartJobScanner, NoDevice, client, handle, anyText),
        ROW(NyxEndJobScanner, NoDevice, client, handle),
        ROW(NyxCancelJobScanner, NoDevice, client, handle),
        ROW(NyxSetJobStringScanner, NoDevice, client, handle, key, jobValue),
        ROW(NyxGetJobStringScanner, NoDevice, client, handle, key, may(text), anySize, may(&number)),
        ROW(NyxExchangeDataScanner, NoDevice, client, handle, request, must(5u), buffer, size, out),
        ROW(NyxGetCurrentStateScanner, NoDevice, client, handle, out),
        ROW(NyxGetLongScanner, NotStored, client, handle, key, out),
        ROW(NyxGetStringScanner, NotStored, client, handle, key, textBuffer, size, out),
        ROW(NyxSetStringScanner, NoDevice, client, handle, key, name),
        ROW(NyxRegisterForAsyncDataScanner, Ok, client, handle, anyNumber, may(F::onScannerData)),
        ROW(NyxUnregisterForAsyncDataScanner, Ok, client, handle),
        ROW(NyxGetWiaScannerInfo, ERROR_FILE_NOT_FOUND, client, must("<CreateFileName>none</CreateFileName>"),
            may(text), anySize, out),

        ROW(NyxOpenHid, NoDevice, client, handle),
        ROW(NyxCloseHid, Cannot, client, handle),
        ROW(NyxDeleteHid, ERROR_FILE_NOT_FOUND, client, handle),
        ROW(NyxGetCurrentStateHid, Ok, client, handle, out),
        ROW(NyxGetLongHid, NotStored, client, handle, key, out),
        ROW(NyxGetStringHid, NotStored, client, handle, key, textBuffer, size, out),
        ROW(NyxRegisterForReportsHid, Cannot, client, handle, must(F::onData, Cannot)),
        ROW(NyxUnregisterForReportsHid, Cannot, client, handle),
        ROW(NyxRegisterForReportsHids, Ok, client, must(F::onData)),
        ROW(NyxUnregisterForReportsHids, Ok, client),
        ROW(NyxRegisterForNotificationsHid, Ok, realClient, handle, onNotification),
        ROW(NyxUnregisterForNotificationsHid, Ok, realClient, handle),

        ROW(NyxOpenCardReader, NoDevice, client, handle),
        ROW(NyxCloseCardReader, NoDevice, client, handle),
        ROW(NyxExchangeBidiCardReader, NoDevice, client, handle, request, must(5u, ERROR_ACCESS_DENIED), buffer,
            anySize, out),
        ROW(NyxRegisterForReportsCardReader, ERROR_NOT_SUPPORTED, client, must(F::onCardReport)),
        ROW(NyxUnregisterForReportsCardReader, Ok, client),
        ROW(NyxRegisterForAsyncDataCardReader, Ok, client, handle, may(F::onData)),
        ROW(NyxUnregisterForAsyncDataCardReader, Ok, client, handle),
        ROW(NyxRegisterForNotificationsCardReader, Ok, realClient, handle, onNotification),
        ROW(NyxUnregisterForNotificationsCardReader, Ok, realClient, handle),
    };
}

/// The library as the loader mapped it.
class Image
{
public:
    std::map<DWORD, std::string> namesByOrdinal() const
    {
        const auto& exports = *directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
        EXPECT_EQ(exports.NumberOfFunctions, exports.NumberOfNames);

        std::map<DWORD, std::string> names;
        for (DWORD i = 0; i < exports.NumberOfNames; ++i)
            names[exports.Base + at<WORD>(exports.AddressOfNameOrdinals)[i]] =
                at<char>(at<DWORD>(exports.AddressOfNames)[i]);
        return names;
    }

    Lines importedDlls() const
    {
        Lines names;
        for (auto* dll = directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); dll->Name != 0; ++dll)
            names.push_back(toLower(at<char>(dll->Name)));
        return names;
    }

private:
    template <class T>
    const T* at(DWORD offset) const
    {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_) + offset);
    }

    template <class T>
    const T* directory(int index) const
    {
        const auto& headers = *at<IMAGE_NT_HEADERS>(at<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return at<T>(headers.OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    HMODULE module_ = GetModuleHandleA("tvdxcore.dll");
};

TEST(LibraryImage, ExportsExactlyTheApiAtItsOrdinals)
{
    std::set<std::string> rest;
    for (const Row& row : allExports())
        rest.insert(row.name);
    ASSERT_EQ(rest.size(), 93);

    std::map<DWORD, std::string> expected{{1, "NyxDiscoveryXcv"}, {2, "NyxGetClientId"}, {3, "NyxRemoveTransport"}};
    for (const auto& [ordinal, name] : expected)
        rest.erase(name);
    for (const std::string& name : rest)
        expected.emplace(expected.size() + 1, name);

    EXPECT_EQ(Image().namesByOrdinal(), expected);
}

TEST(LibraryImage, ImportsOnlySystemDlls)
{
    EXPECT_THAT(Image().importedDlls(), AllOf(Contains("kernel32.dll"),
                                              IsSubsetOf({"advapi32.dll", "crypt32.dll", "kernel32.dll", "msvcrt.dll",
                                                          "ole32.dll", "oleaut32.dll", "user32.dll", "winspool.drv"})));
}

class ExportArguments : public InstalledFixture
{
protected:
    static void expectEveryCheck()
    {
        for (const Row& row : allExports()) {
            if (row.answer) {
                EXPECT_EQ(row.callWell(), *row.answer) << row.name;
            }
            for (std::size_t i = 0; i < row.refusals.size(); ++i)
                EXPECT_EQ(row.call(i), row.refusals[i] ? row.refusals[i] : row.answer)
                    << row.name << ", argument " << i;
        }
    }

    static void expectAllButTheInstallersRefused()
    {
        const std::set<std::string> always{"NyxInitialize", "NyxUninitialize", "NyxGetClientId",     "NyxInstall",
                                           "NyxUninstall",  "NyxAddTransport", "NyxRemoveTransport", "NyxAddMonitor"};
        for (const Row& row : allExports()) {
            for (std::size_t i = 0; i <= row.refusals.size() && !always.contains(row.name); ++i)
                EXPECT_EQ(row.call(i), ERROR_INVALID_FUNCTION) << row.name << ", argument " << i;
        }
        EXPECT_EQ(NyxInstall(), ERROR_SUCCESS);
        EXPECT_EQ(NyxAddTransport(nullptr), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(NyxGetClientId(nullptr), ERROR_INVALID_PARAMETER);
    }
};

TEST_F(ExportArguments, AreChecked)
{
    start();
    expectEveryCheck();
}

TEST_F(ExportArguments, AreNotReadThroughNullByTheTrace)
{
    registry::switchLogOn();
    start();
    expectEveryCheck();
}

TEST_F(ExportArguments, DoNotMatterOutsideTheInitializedSpan)
{
    expectAllButTheInstallersRefused();
    start();
    stop();
    expectAllButTheInstallersRefused();
}

TEST_F(ExportArguments, AreCheckedInTheirOrder)
{
    start();
    DeviceHandle handle = 0;

    EXPECT_EQ(NyxGetLongPrinter(client, 0, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxGetLongHid(client, 0, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxGetCurrentStatePrinter(client, 0, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxGetCurrentStateScanner(client, 0, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxGetCurrentStateHid(client, 0, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxSetJobStringPrinter(client, kAioPrinter, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxEnumSpecificScanner(client, "", &handle), ERROR_INVALID_PARAMETER);
}

using OutputBuffers = LibraryFixture;

TEST_F(OutputBuffers, AreFilledWhenTheValueFitsAndNeverOverrun)
{
    constexpr std::uint8_t kJobId[] = {1, 2, 3, 4};
    ASSERT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(NyxSetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID, kJobId, 4), ERROR_SUCCESS);

    /// Fits any kind of buffer.
    struct Buffer
    {
        operator char*() const { return static_cast<char*>(start); }
        operator wchar_t*() const { return static_cast<wchar_t*>(start); }
        operator std::uint8_t*() const { return static_cast<std::uint8_t*>(start); }
        void* start;
    };
    using Getter = std::function<Status(Buffer, std::uint32_t, std::uint32_t*)>;
    const auto with = [](auto function, auto... arguments) { return std::bind_front(function, client, arguments...); };
    const std::uint8_t* hello = asBytes("hello").data();
    const std::pair<const char*, Getter> getters[] = {
        {"printer string", with(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME)},
        {"scanner string", with(NyxGetStringScanner, kEscScanner, NYX_PROPERTY_TRANSPORT_STRING)},
        {"HID string", with(NyxGetStringHid, kHid, NYX_PROPERTY_PORTNAME)},
        {"wide string", with(NyxGetWideStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME)},
        {"byte array", with(NyxGetByteArrayPrinter, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID)},
        {"cache", with(NyxGetCachePrinter, kAioPrinter)},
        {"stored cache", with(NyxGetByteArrayPrinter, kAioPrinter, NYX_PROPERTY_PERSISTED_PRINTER_CACHE)},
        {"bidi", with(NyxExchangeBidiPrinter, kAioPrinter, hello, 5)},
        {"NPA", with(NyxExchangeNpaPrinter, kAioPrinter, hello, 5)},
        {"scanner exchange", with(NyxExchangeDataScanner, kObjStoreScanner, hello, 5)},
        {"card reader exchange", with(NyxExchangeBidiCardReader, kCardReader, hello, 5)},
        {"job string", with(NyxGetJobStringScanner, kObjStoreScanner, NYX_PROPERTY_GET_ADF_STATUS)},
        {"host", with(NyxGetHostInfo, NYX_PROPERTY_PC_NAME)},
        {"discovery defaults", with(NyxGetDiscoveryDefaults, NYX_TRANSPORT_USB1)},
    };

    for (const auto& [what, get] : getters) {
        SCOPED_TRACE(what);
        const std::string untouched(4096, '#');
        std::string roomy = untouched, tight = untouched, tooShort = untouched;
        std::uint32_t size = 0, needed = 0;

        ASSERT_EQ(get({roomy.data()}, roomy.size(), &size), ERROR_SUCCESS);
        ASSERT_GT(size, 1);

        EXPECT_EQ(get({tight.data()}, size, &needed), ERROR_SUCCESS);
        EXPECT_EQ(tight, roomy.substr(0, size) + untouched.substr(size));

        EXPECT_EQ(get({tooShort.data()}, size - 1, &(needed = 0)), ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(needed, size);
        EXPECT_THAT(tooShort.substr(0, size - 1), Each(AnyOf('#', '\0')));
        EXPECT_EQ(tooShort.substr(size - 1), untouched.substr(size - 1));
    }
}

} // namespace
} // namespace tavdex::test
