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
    EXPECT_EQ(store.remove("HidStore", 0xFFFFFFFF), ERROR_FILE_NOT_FOUND);
    std::string text;
    EXPECT_EQ(store.read("HidStore", 0xFFFFFFFF, text), ERROR_NOT_FOUND);
}

} // namespace
} // namespace tavdex::test
