/*
 * Checks how texts are kept in the registry under a store's name and a numeric handle, and how
 * they are found again by the port name inside them. Two tests also use the registry directly, one
 * to check the name of the stored value and one to plant an entry that is no text.
 */
#include "foundation/registry/PersistenceStore.h"
#include "support/FoundationFixture.h"

namespace tavdex::test {
namespace {

using PersistenceStoreTest = FoundationFixture;

TEST_F(PersistenceStoreTest, KeepsATextUnderItsUnsignedHandle)
{
    PersistenceStore store;
    ASSERT_EQ(store.write("HidStore", 0xFFFFFFFF, "<Portname>P1</Portname>"), ERROR_SUCCESS);
    EXPECT_EQ(registry::getText(kSharedKey + "HidStore", "4294967295"), "<Portname>P1</Portname>");

    EXPECT_EQ(store.remove("HidStore", 0xFFFFFFFF), ERROR_SUCCESS);
    // The codes for a missing entry differ: remove answers ERROR_FILE_NOT_FOUND, but read answers
    // ERROR_NOT_FOUND.
    EXPECT_EQ(store.remove("HidStore", 0xFFFFFFFF), ERROR_FILE_NOT_FOUND);
    std::string text;
    EXPECT_EQ(store.read("HidStore", 0xFFFFFFFF, text), ERROR_NOT_FOUND);
}

TEST_F(PersistenceStoreTest, FindsAPortInAnyLetterCase)
{
    PersistenceStore store;
    std::string text;
    EXPECT_EQ(store.findByPortName("PrinterStore", "Port_A", text), ERROR_UNKNOWN_PORT);

    store.write("PrinterStore", 1, "<Handle>1</Handle>");
    // This name only begins like the one sought, so the whole name has to match; the entry without
    // a port name is passed over.
    store.write("PrinterStore", 2, "<Portname>PORT_AB</Portname>");
    EXPECT_EQ(store.findByPortName("PrinterStore", "Port_A", text), ERROR_UNKNOWN_PORT);

    store.write("PrinterStore", 3, "<Portname>PORT_A</Portname>");
    EXPECT_EQ(store.findByPortName("PrinterStore", "Port_A", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "<Portname>PORT_A</Portname>");
}

TEST_F(PersistenceStoreTest, AnEntryThatIsNoTextIsSkippedByAListingButEndsASearch)
{
    PersistenceStore store;
    // Handle 1 holds a number. The listing leaves it out and read calls it not found, but the
    // search fails on it although handle 2 would match.
    registry::setLong(kSharedKey + "PrinterStore", "1", 1);
    store.write("PrinterStore", 2, "<Portname>P</Portname>");

    std::vector<std::string> texts;
    // A store that nobody has written to counts as empty, not as a failure.
    EXPECT_EQ(store.readAll("ScannerStore", texts), ERROR_SUCCESS);
    EXPECT_EQ(store.readAll("PrinterStore", texts), ERROR_SUCCESS);
    EXPECT_THAT(texts, testing::ElementsAre("<Portname>P</Portname>"));

    std::string text;
    EXPECT_EQ(store.read("PrinterStore", 1, text), ERROR_NOT_FOUND);
    EXPECT_EQ(store.findByPortName("PrinterStore", "P", text), ERROR_INTERNAL_ERROR);
}

} // namespace
} // namespace tavdex::test
