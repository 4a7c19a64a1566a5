/*
 * Checks how RegistryKey64 reads, lists and deletes, above all where a value's type, size or
 * ending is not what the caller expects. The fixture holds one key open through the class. Values
 * are mostly planted past it, through the `registry` helpers or a Windows call, so that the
 * reading code meets data in forms that the test controls to the byte.
 */
#include "foundation/Background.h"
#include "foundation/Thrown.h"
#include "foundation/registry/RegistryKey64.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

const std::string kPath = "Software\\Test";

class RegistryKey64Test : public testing::Test
{
protected:
    // Stores the bytes under the given type, then returns the failure of reading them; the type of
    // `value` picks the overload of getValue.
    template <class Value>
    Failure failureOfReading(DWORD type, std::string_view stored)
    {
        registry::setValue(kPath, "V", type, asBytes(stored));
        Value value{};
        return thrownBy([&] { key.getValue("V", value); });
    }

    Sandbox sandbox;
    // Declared after the sandbox, so it is opened inside it and closed before it ends.
    RegistryKey64 key{kPath, true, HKEY_LOCAL_MACHINE, RegistryKey64::kReadWrite};
};

TEST_F(RegistryKey64Test, AWronglyTypedOrOversizedValueThrowsItsCode)
{
    const std::string wrongType = "V : incorrect value type";
    // "abc" and its zero are four bytes and fit into the number, so nothing but the type is wrong
    // and the code is 0.
    EXPECT_EQ(failureOfReading<std::uint32_t>(REG_SZ, "abc\0"sv),
              Failure("RegistryKey64::getValue(ulong)" + wrongType, 0));
    // Seven bytes do not fit. The message still speaks of the type, but the code is now
    // ERROR_MORE_DATA; with the right type and eight bytes, as in the next case, the message names
    // only the value.
    EXPECT_EQ(failureOfReading<std::uint32_t>(REG_SZ, "abcdef\0"sv),
              Failure("RegistryKey64::getValue(ulong)" + wrongType, ERROR_MORE_DATA));
    EXPECT_EQ(failureOfReading<std::uint32_t>(REG_DWORD, "12345678"),
              Failure("RegistryKey64::getValue(ulong)V", ERROR_MORE_DATA));
    EXPECT_EQ(failureOfReading<std::string>(REG_BINARY, std::string(5000, 'x')),
              Failure("RegistryKey64::getValue(string) " + wrongType, 0));
    EXPECT_EQ(failureOfReading<std::vector<std::uint8_t>>(REG_DWORD, "1234"),
              Failure("RegistryKey64::getValue(binary)" + wrongType, 0));
}

TEST_F(RegistryKey64Test, AMissingValueFailsOnlyItsDeletion)
{
    std::uint32_t number = 7;
    std::string text = "untouched";
    std::vector<std::uint8_t> bytes{7};
    // The operator stops at the first true, so a false result means that all three reads were made
    // and found nothing.
    EXPECT_FALSE(key.getValue("V", number) || key.getValue("V", text) || key.getValue("V", bytes));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "untouched");
    EXPECT_THAT(bytes, ElementsAre(7));

    EXPECT_EQ(thrownBy([&] { key.deleteValue("V"); }), Failure("RegistryKey64::deleteValue()", ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(thrownBy([&] { key.open("Missing", false, HKEY_LOCAL_MACHINE); }),
              Failure("RegistryKey64::regOpenKeyEx()", ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryKey64Test, ATextEndsAtItsFirstZeroOrWithItsBytes)
{
    const auto readBack = [&](DWORD type, const std::string& stored) {
        // The narrow call would add a zero that it finds behind the bytes.
        const std::wstring wide = std::wstring(stored.begin(), stored.end()) + L"behind";
        // The byte count covers only `stored`, two bytes for each character, so the value ends
        // without a zero unless `stored` has one, and "behind" stays outside it.
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Test", L"V", type, wide.data(), 2 * stored.size());
        std::string text = "untouched";
        EXPECT_TRUE(key.getValue("V", text));
        return text;
    };

    // Several lengths lie around 1024, where a buffer short by one for the closing zero would lose
    // a character; 0 is a value without any bytes. Comparing inside EXPECT_TRUE keeps a failure
    // from printing 100,000 characters.
    for (const std::size_t length : {0, 1, 1023, 1024, 1025, 2048, 100'000})
        EXPECT_TRUE(readBack(REG_SZ, std::string(length, 'x')) == std::string(length, 'x')) << length;
    EXPECT_EQ(readBack(REG_SZ, "ab\0cd\0"s), "ab");
    // The variable comes back as it is stored and is not expanded.
    EXPECT_EQ(readBack(REG_EXPAND_SZ, "%PATH%\0"s), "%PATH%");
}

TEST_F(RegistryKey64Test, AValueThatGrowsWhileItIsReadComesWhole)
{
    // The sizes lie far apart, so a length learned from one text can be too small for the next.
    // Each text repeats its own letter, so a cut or mixed result equals none of them.
    const std::string texts[] = {std::string(1500, 'a'), std::string(9000, 'b'), std::string(40'000, 'c')};
    key.setValue("V", texts[0]);

    std::atomic<bool> writing = true;
    Background writer([&] {
        for (int round = 0; round < 600; ++round)
            registry::setText(kPath, "V", texts[round % std::size(texts)]);
        // Ends the reader's loop, which therefore runs against a changing value for as long as the
        // writer works.
        writing = false;
    });
    while (writing) {
        std::string text;
        ASSERT_TRUE(key.getValue("V", text));
        ASSERT_NE(std::ranges::find(texts, text), std::end(texts)) << text.size();
    }
}

TEST_F(RegistryKey64Test, ListsNamesUpToALimitAndRefusesOneThatIsTooLong)
{
    for (const char* child : {"\\A", "\\B", "\\C"})
        registry::createKey(kPath + child);
    // Names are added behind those already there, and the limit counts only the new ones: "kept"
    // stays, A and B come, C does not.
    std::vector<std::string> names{"kept"};
    key.getChildrenNames(names, 2);
    EXPECT_THAT(names, ElementsAre("kept", "A", "B"));

    // A name of 260 characters is still listed whole; one more character, below, makes the listing
    // throw.
    key.setValue(std::string(260, 'n'), 1);
    key.getValueNames(names);
    EXPECT_EQ(names.back(), std::string(260, 'n'));

    key.setValue(std::string(261, 'n'), 1);
    EXPECT_EQ(thrownBy([&] { key.getValueNames(names); }), Failure("RegistryKey64:getValueNames()", ERROR_MORE_DATA));
}

TEST_F(RegistryKey64Test, DeletesATreeButNeverAKeyNamedSoftware)
{
    registry::createKey("Tree\\A\\Deep");
    registry::createKey("Tree\\B");
    RegistryKey64::deleteKeyTree("Tree", HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry::keyExists("Tree"));
    // Deleting a tree that is already gone counts as done.
    EXPECT_NO_THROW(RegistryKey64::deleteKeyTree("Tree", HKEY_LOCAL_MACHINE));

    // RegDeleteKey fails on a key that still has subkeys. Its name in the message shows where the
    // deletion stopped, and since Tree\Software survives, Tree does too.
    registry::createKey("Tree\\Software");
    EXPECT_EQ(thrownBy([] { RegistryKey64::deleteKeyTree("Tree", HKEY_LOCAL_MACHINE); }).first,
              "RegistryKey64::recurseDeleteKey() RegDeleteKey()");
    EXPECT_TRUE(registry::keyExists("Tree\\Software"));
}

} // namespace
} // namespace tavdex::test
