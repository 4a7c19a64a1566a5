#include "tasks/printer/NpaPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavdex::test {
namespace {

using Packet = std::vector<std::uint8_t>;

Packet withBody(Packet body)
{
    body.insert(body.begin(), {0xA5, 1, 2, 3});
    return body;
}

TEST(NpaPacketTest, ClassifiesAlerts)
{
    const std::pair<Packet, std::uint32_t> cases[] = {
        {{}, 0},
        {withBody({0xF0}), 0},
        {{0xA4, 1, 2, 3, 0xF0, 0x01}, 0},
        {withBody({0x0F, 0x01}), 0},
        {withBody({0xF0, 0x02}), 0},
        {withBody({0xF0, 0x01}), 0x100000},
        {withBody({0xFF, 0x80}), 0x100000},
        {withBody({0xF0, 0xE1}), 0x80000},
        {withBody({0xF0, 0x03}), 0},
        {withBody({0xF0, 0x03, 0x01}), 0x400},
        {withBody({0xF0, 0x03, 0x80}), 0x20000},
        {withBody({0xF0, 0x03, 0x03}), 0},
        {withBody({0xF0, 0x73, 0}), 0},
        {withBody({0xF0, 0x73, 0, 1}), 0x100000},
        {withBody({0xF0, 0x73, 0, 0, 0, 1, 4}), 0x200000},
        {withBody({0xF0, 0x73, 0, 0, 0, 0, 1}), 0x400000},
        {withBody({0xF0, 0x73, 0, 0, 0, 0, 4}), 0x1000000},
        {withBody({0xF0, 0x73, 0, 0, 0, 0, 3}), 0},
        {withBody({0xF0, 0x73, 0, 0, 0, 0, 8}), 0},
    };
    for (const auto& [packet, type] : cases)
        EXPECT_EQ(npa::getAlertType(packet).type, type) << testing::PrintToString(packet);
}

TEST(NpaPacketTest, KnowsTheAcknowledgmentOfACancelByItsExactSize)
{
    Packet packet = withBody({0xF0, 0x73, 1, 1, 8, 1, 8, 0});
    EXPECT_TRUE(npa::isCancelAcknowledgment(packet));
    EXPECT_FALSE(npa::isCancelAcknowledgment(Bytes(packet).first(11)));
    packet.push_back(0);
    EXPECT_FALSE(npa::isCancelAcknowledgment(packet));
}

} // namespace
} // namespace tavdex::test
