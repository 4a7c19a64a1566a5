/*
 * Checks how DNS service discovery builds its query and reads replies, using byte strings put
 * together in the tests instead of a network. Both services register with one registry, which asks
 * for them and then walks the records of a reply. The texts come out in the order of the services,
 * not in the order of the reply, and a service counts only while it is registered.
 */
#include "netdiscovery/Replies.h"
#include "netdiscovery/dns/Services.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using namespace netdiscovery;
using namespace dns;
using testing::ElementsAre;
using testing::IsEmpty;

class DnsServicesTest : public testing::Test
{
protected:
    Texts read(const std::string& datagram) { return registry.readAnswers(Data(datagram)); }

    // Declared first, because both services take it in their constructors and are destroyed before
    // it.
    DnsServiceDiscoveries registry;
    std::optional<NetworkScanService> scan{registry};
    std::optional<HostConfigurationService> configuration{registry};
};

TEST_F(DnsServicesTest, AskForAsLongAsTheyLive)
{
    EXPECT_EQ(kQuery.size(), 71);
    EXPECT_EQ(asText(registry.makeQuery().bytes()), kQuery);

    scan.reset();
    configuration.reset();
    // Without services only the 12-byte header is left, all zero, so the query has no questions.
    EXPECT_EQ(registry.makeQuery(), Data(12, 0));
    EXPECT_THAT(read(replyWith({"a=1"})), IsEmpty());
}

TEST_F(DnsServicesTest, ReadTheConfigurationThenTheAddressesThenTheScanService)
{
    const std::string host = name({"printer", "local"});
    // Offset 12 is right behind the header, where the first question's name stands, so
    // pointerTo(12) means kHostConfig again. Of the records under that name, the one of type 33 is
    // passed over, the first TXT counts and "second=1" comes too late.
    const std::string reply = header(2) + question(kHostConfig) + question(pointerTo(12)) +
                              aaaa(host, {0xFE80, 0, 0, 0, 0, 0, 0, 1}) + txt(host, {"foreign=1"}) +
                              txt(kNetworkScan, {"twain_supported=true"}) + record(kHostConfig, 33, "service") +
                              txt(pointerTo(12), {"", "a=b c", "flag"}) + txt(kHostConfig, {"second=1"}) +
                              aaaa(host, {0x2001, 0xDB8, 0, 0, 1, 0, 0, 1}) + aaaa(host, {0, 0, 0, 0, 0, 0, 0, 1}) +
                              aaaa(host, {1, 0, 2, 0, 0, 0, 0xABCD, 4}) + aaaa(host, {1, 2, 3, 4, 5, 6, 7, 8});

    // Addresses are numbered as they arrive. The longest run of zero groups is shortened, the
    // first of two equal runs, and a single zero stays. A run at the very start keeps one zero,
    // hence "0::1".
    EXPECT_THAT(read(reply), ElementsAre("a=b c", "flag", "IPV6ADDRESS1=fe80::1", "IPV6ADDRESS2=2001:db8::1:0:0:1",
                                         "IPV6ADDRESS3=0::1", "IPV6ADDRESS4=1:0:2::abcd:4",
                                         "IPV6ADDRESS5=1:2:3:4:5:6:7:8", "twain_supported=true"));
}

TEST_F(DnsServicesTest, TakeTheFirstRecordOfTheirNameEvenWhenItIsAnAddress)
{
    const std::vector<std::size_t> address{1, 2, 3, 4, 5, 6, 7, 8};
    // An address under a service's name uses up that service's turn, so the TXT behind it is not
    // read.
    EXPECT_THAT(read(header() + aaaa(kNetworkScan, address) + txt(kNetworkScan, {"a=1"})), IsEmpty());
    EXPECT_THAT(read(header() + aaaa(kHostConfig, address) + txt(kHostConfig, {"a=1"})),
                ElementsAre("IPV6ADDRESS1=1:2:3:4:5:6:7:8"));
}

TEST_F(DnsServicesTest, FollowPointersToAnyOffsetAndToOtherPointers)
{
    for (const std::size_t padding : {0, 0x200, 0x300, 0x1E00}) {
        std::string reply = header() + record(name({"padding"}), 1, std::string(padding, 'x'));
        const std::size_t target = reply.size();
        reply += record(kHostConfig, 33, "");
        const std::size_t pointer = reply.size();
        // The label "unit" is followed by a pointer to a record whose name is itself a pointer.
        // Offsets above 0xFF also need the low six bits of a pointer's first byte.
        reply += record(pointerTo(target), 33, "") + txt(counted({"unit"}) + pointerTo(pointer), {"a=1"});
        EXPECT_THAT(read(reply), ElementsAre("a=1")) << padding;
    }

    std::string questions = header(6);
    for (int count = 0; count < 4; ++count)
        questions += question(name(Texts(3, std::string(60, 'q'))));
    const std::string distant = pointerTo(questions.size());
    EXPECT_THAT(read(questions + question(kHostConfig) + question(distant) + txt(distant, {"a=1"})),
                ElementsAre("a=1"));
}

TEST_F(DnsServicesTest, GoByTheLengthsThatARecordGives)
{
    // The pair has 192 bytes, so its length byte is 0xC0. In a name that would mark a pointer, but
    // in TXT data it is a plain length.
    const std::string longPair = "a=" + std::string(190, 'x');
    EXPECT_THAT(read(replyWith({longPair, "b=2"})), ElementsAre(longPair, "b=2"));

    const std::string host = name({"printer", "local"});
    const std::string last = aaaa(host, {1, 2, 3, 4, 5, 6, 7, 8});
    // Two and nine groups do not make an IPv6 address, yet the lengths of those records still lead
    // on to the next one. The final copy lacks its last byte and is dropped.
    EXPECT_THAT(read(replyWith({}) + aaaa(host, {1, 2}) + aaaa(host, std::vector<std::size_t>(9, 9)) + last +
                     last.substr(0, last.size() - 1)),
                ElementsAre("IPV6ADDRESS1=1:2:3:4:5:6:7:8"));
}

TEST_F(DnsServicesTest, FindNothingInBrokenReplies)
{
    for (const std::string& reply : brokenReplies())
        EXPECT_THAT(read(reply), IsEmpty()) << testing::PrintToString(reply);

    // The cut goes through the last pair, and only that pair is lost.
    const std::string cut = replyWith({"a=1", "b=2"});
    EXPECT_THAT(read(cut.substr(0, cut.size() - 1)), ElementsAre("a=1"));
}

} // namespace
} // namespace tavdex::test
