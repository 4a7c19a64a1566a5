/*
 * Checks how KelPrinterCache and KelPrinterAlert read packets, and how the cache changes one. The
 * packets are built in memory by the simulator's wire functions and then cut, extended or altered,
 * so no device or connection takes part.
 */
#include "foundation/errors/Exception.h"
#include "simulator/Wire.h"
#include "tasks/kel/KelPrinterAlert.h"
#include "tasks/kel/KelPrinterCache.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using simulator::bytesOf;
namespace wire = simulator::npa;

Data text(const std::string& bytes)
{
    return Data(bytes);
}

// Collects the ids first and then looks each one up, so an id that occurs twice in the packet
// shows up once, with the value that `getEntry` chooses.
wire::Entries entriesOf(const std::string& packet)
{
    const KelPrinterAlert alert(text(packet));
    std::list<std::uint32_t> ids;
    alert.getEntryIds(ids);

    wire::Entries entries;
    for (const std::uint32_t id : ids) {
        Data value;
        EXPECT_EQ(alert.getEntry(id, value), status::Success);
        entries[id] = asText(value.bytes());
    }
    return entries;
}

TEST(KelPrinterCacheTest, ChangesTheFirstEntryOfAnIdInPlace)
{
    const std::string duplicate = wire::encode({{1400, "zz"}});
    KelPrinterCache cache(text(wire::cacheReply({{5, ""}, {1400, "ab"}}) + duplicate));

    // One byte for a two-byte entry: a new value must have the old one's size.
    EXPECT_EQ(cache.setEntry(1400, text("x")), status::InvalidParameter);
    // The lower 16 bits of this id are 1400, so it would be found if ids were truncated.
    EXPECT_EQ(cache.setEntry(0x10000 + 1400, text("xy")), status::NotFound);
    EXPECT_EQ(cache.setEntry(5, Data()), status::Success);
    EXPECT_EQ(cache.setEntry(1400, text("cd")), status::Success);
    // Compares the whole packet: the later duplicate keeps "zz", and no other byte has moved.
    EXPECT_EQ(asText(cache.getData().bytes()), wire::cacheReply({{5, ""}, {1400, "cd"}}) + duplicate);
}

TEST(KelPrinterCacheTest, FindsNothingInWhatIsCutOff)
{
    const std::string reply = wire::cacheReply({{17, "a"}, {18, "bc"}});
    for (std::size_t size = 0; size <= reply.size(); ++size) {
        const Data cut(reply.substr(0, size));
        ASSERT_EQ(KelPrinterCache::isValid(cut), size >= 9) << size;
        if (size < 9) {
            // Braces, because `KelPrinterCache(cut);` would declare a variable named `cut`.
            EXPECT_THROW(KelPrinterCache{cut}, Win32Exception);
            continue;
        }

        // Entry 18 is the last, so even one missing byte loses it: "b" alone is not returned, and
        // the stale value is cleared.
        const bool whole = size == reply.size();
        Data value = text("stale");
        EXPECT_EQ(KelPrinterCache(cut).getEntry(18, value), whole ? status::Success : status::NotFound) << size;
        EXPECT_EQ(asText(value.bytes()), whole ? "bc" : "");
    }
}

TEST(KelPrinterAlertTest, TellsItsLayoutsApart)
{
    const std::string status = wire::statusAlert({});
    for (const std::string& packet : {wire::powerOnResetAlert(), wire::cancelAcknowledgedAlert(), status}) {
        EXPECT_THAT(entriesOf(packet), testing::IsEmpty());
        EXPECT_FALSE(KelPrinterAlert::isValid(text(packet.substr(0, packet.size() - 1))));
        EXPECT_FALSE(KelPrinterAlert::isValid(text("x" + packet.substr(1))));
    }
    EXPECT_THROW(KelPrinterAlert{text(wire::panelAlert())}, Win32Exception);
}

TEST(KelPrinterAlertTest, ReadsTheEntriesOfAStatusAlert)
{
    // The first 14 bytes are kept; the byte that each case puts next selects the layout.
    const std::string header = wire::statusAlert({}).substr(0, 14);
    const std::string list = wire::encode({{300, "old"}}) + wire::encode({{17, "a"}, {300, "new"}});
    // Layout 2 has a count in two bytes, high byte first. With 3, the later "new" wins for id 300;
    // with 1, only "old" is read. The count 65535 runs past the end, and as the last byte is cut
    // off, "new" is dropped and "old" stays. Layout 3 yields no entries.
    const std::pair<std::string, wire::Entries> cases[] = {
        {bytesOf({1}) + "...a...bc", {{17, "a"}, {18, "bc"}}},
        {bytesOf({2, 0, 3}) + list, {{17, "a"}, {300, "new"}}},
        {bytesOf({2, 0, 1}) + list, {{300, "old"}}},
        {bytesOf({2, 0xFF, 0xFF}) + list.substr(0, list.size() - 1), {{17, "a"}, {300, "old"}}},
        {bytesOf({3, 0, 3}) + list, {}},
    };
    for (const auto& [rest, entries] : cases)
        EXPECT_EQ(entriesOf(header + rest), entries);
}

} // namespace
} // namespace tavdex::test
