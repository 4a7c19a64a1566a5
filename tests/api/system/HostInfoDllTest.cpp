#include "support/LibraryFixture.h"

namespace tavdex::test {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string kSettingsKey = kSharedKey + "Settings";

class HostInfoDllTest : public InstalledFixture
{
protected:
    HostInfoDllTest() { registry::switchLogOn(); }

    void SetUp() override { start(); }

    /// All the bytes, terminating zero included.
    static Output get(const char* fact, std::uint32_t size = 100)
    {
        std::string buffer(size, '?');
        std::uint32_t needed = 99;
        const Status status = NyxGetHostInfo(client, fact, buffer.data(), size, &needed);
        return {status, status == ERROR_SUCCESS ? buffer.substr(0, needed) : compose("needs ", needed)};
    }

    static Status set(const char* fact, const std::string& value)
    {
        return NyxSetHostInfo(client, fact, value.c_str(), value.size() + 1);
    }

    static std::string stored() { return registry::getText(kSettingsKey, "HostInfo1").value_or(""); }
};

TEST_F(HostInfoDllTest, ADefaultIsStoredOnceItHasBeenAnswered)
{
    EXPECT_EQ(get(NYX_PROPERTY_CODE_PAGE, 4), (Output{ERROR_INSUFFICIENT_BUFFER, "needs 5"}));
    EXPECT_EQ(stored(), "");

    char computer[MAX_PATH];
    DWORD length = sizeof computer;
    ASSERT_TRUE(GetComputerNameA(computer, &length));
    const std::string name = std::string(computer).substr(0, 14) + '\0';
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(get(NYX_PROPERTY_CODE_PAGE, 5), ok(compose(GetACP(), '\0')));
        EXPECT_EQ(get(NYX_PROPERTY_PC_NAME), ok(name));
    }
    EXPECT_EQ(stored(), compose("<CodePage>", GetACP(), "</CodePage><PcName>", HexBytes{asBytes(name)}, "</PcName>"));

    registry::setText(kLocalKey + "Settings", "DefaultPinNumber", "2468");
    EXPECT_EQ(get(NYX_PROPERTY_PIN_NUMBER, 5), ok("2468\0"s));
    registry::setText(kLocalKey + "Settings", "DefaultPinNumber", "1357");
    EXPECT_EQ(get(NYX_PROPERTY_PIN_NUMBER, 5), ok("2468\0"s));
}

TEST_F(HostInfoDllTest, ReadsWhatOthersStoredButSetsOnlyTheThreeFacts)
{
    constexpr char kOther[] = NYX_DESCRIPTOR("Other", "String", "Writeable");
    EXPECT_EQ(set(kOther, "x"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(get(kOther), (Output{ERROR_NOT_FOUND, "needs 0"}));

    registry::setText(kSettingsKey, "HostInfo1", "<PinNumber>1234</PinNumber><PcName>0aFzc</PcName><Other>x</Other>");
    EXPECT_EQ(get(NYX_PROPERTY_PIN_NUMBER), ok("1234\0"s));
    EXPECT_EQ(get(NYX_PROPERTY_PC_NAME), ok("\x0A\xF0"));
    EXPECT_EQ(get(kOther), ok("x\0"s));

    EXPECT_EQ(set(NYX_PROPERTY_PC_NAME, "AB"), ERROR_SUCCESS);
    EXPECT_EQ(get(NYX_PROPERTY_PC_NAME, 2), (Output{ERROR_INSUFFICIENT_BUFFER, "needs 3"}));
    EXPECT_EQ(stored(), "<PinNumber>1234</PinNumber><Other>x</Other><PcName>414200</PcName>");
}

TEST_F(HostInfoDllTest, ACodePageHoldsNoTagForAReaderOfTheFacts)
{
    EXPECT_EQ(set(NYX_PROPERTY_CODE_PAGE, "1252</CodePage ><PcName>41424300</PcName>"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(set(NYX_PROPERTY_CODE_PAGE, "1252 <"), ERROR_SUCCESS);
    EXPECT_EQ(get(NYX_PROPERTY_CODE_PAGE), ok("1252 <\0"s));
}

TEST_F(HostInfoDllTest, ThePinReachesNeitherRegistryNorLog)
{
    const std::string pin = "Open-Sesame";
    ASSERT_EQ(set(NYX_PROPERTY_PIN_NUMBER, pin), ERROR_SUCCESS);
    EXPECT_EQ(get(NYX_PROPERTY_PIN_NUMBER), ok(pin + '\0'));
    for (const char* misspelled : {"PinNumber", NYX_DESCRIPTOR("PINNUMBER", "String", "Writeable"),
                                   NYX_DESCRIPTOR("PinNumber", "Long", "ReadOnly"), NYX_PROPERTY_PIN_NUMBER " "})
        EXPECT_EQ(set(misspelled, pin), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxSetClientInfo(client, NYX_PROPERTY_PIN_NUMBER, pin.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(set(NYX_PROPERTY_PC_NAME, "Desk"), ERROR_SUCCESS);

    const auto hidesThePin = AllOf(Not(HasSubstr(pin)), Not(HasSubstr(bytesToHex(asBytes(pin)))));
    EXPECT_THAT(stored(), AllOf(HasSubstr("<PinNumber>"), hidesThePin));
    EXPECT_THAT(sandbox.readLog(), AllOf(HasSubstr(" value=Desk"), hidesThePin));

    ASSERT_EQ(set(NYX_PROPERTY_PIN_NUMBER, ""), ERROR_SUCCESS);
    EXPECT_EQ(get(NYX_PROPERTY_PIN_NUMBER), ok("\0"s));
}

TEST_F(HostInfoDllTest, AWiaScannerThatCannotBeAskedAnswersWhy)
{
    const std::string file = (sandbox.directory() / "scanner").string();
    const auto ask = [](const std::string& properties) {
        std::uint32_t needed = 99;
        const Status status = NyxGetWiaScannerInfo(client, properties.c_str(), nullptr, 0, &needed);
        EXPECT_EQ(needed, 0);
        return status;
    };
    EXPECT_EQ(ask(makeXmlElement("Path", file)), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ask(makeXmlElement("CreateFileName", file)), ERROR_FILE_NOT_FOUND);

    // A plain file knows nothing of USB, and can be deleted only once it is closed again.
    ASSERT_TRUE(adoptFile(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
    EXPECT_EQ(ask(makeXmlElement("CreateFileName", file)), ERROR_NOT_SUPPORTED);
    EXPECT_TRUE(DeleteFileA(file.c_str()));
}

} // namespace
} // namespace tavdex::test
