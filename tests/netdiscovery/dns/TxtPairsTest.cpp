/*
 * Checks how the name=value pairs of a TXT record become tagged records, one per adapter port, and
 * which pairs are dropped because their text would add elements of its own.
 */
#include "netdiscovery/Replies.h"
#include "netdiscovery/dns/TxtPairs.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using netdiscovery::makeRecords;

const std::string kPort1 = "<ADAPTERPORT>1</ADAPTERPORT>";
const std::string kPort2 = "<ADAPTERPORT>2</ADAPTERPORT>";

TEST(DnsTxtPairsTest, BecomeOneRecordPerPort)
{
    // A leading number and a space in a value name the port. Pairs without them go into every
    // record but create none, and "twain_supported" keeps its number as text. Of two equal names
    // without a port the later wins. The bits of each MAC byte are reversed and missing bytes
    // become 0: 1A turns into 58, and "8 zz01f" gives 10 00 80 f0 00 00, because "zz" counts as 0.
    const struct
    {
        Texts pairs;
        Texts records;
    } cases[] = {
        {{"ADAPTERNAME=1 Brixelo 9000", "MACUAA=0206001A2B3C", "IPADDRESS=1 10.0.0.5"},
         {"<ADAPTERNAME>Brixelo 9000</ADAPTERNAME>" + kPort1 +
          "<IPADDRESS>10.0.0.5</IPADDRESS><ENA>1</ENA><MACUAA>40600058d43c</MACUAA>"}},
        {{"k=2  b", "c=old", "k=\" 1 a\"", "c=x=y"}, {kPort1 + "<k>a</k><c>x=y</c>", kPort2 + "<k>b</k><c>x=y</c>"}},
        {{"=1 a", "flag", "k=", "twain_supported=1 true", "short=1 "},
         {kPort1 + "<k></k><twain_supported>1 true</twain_supported><short>1 </short>"}},
        {{"=1 a", "ADAPTERNAME=Other", "MACLAA=8 zz01f"},
         {kPort1 + "<ADAPTERNAME>Other</ADAPTERNAME><ENA>0</ENA><MACLAA>100080f00000</MACLAA>"}},
        {{"k=no port", "twain_supported=true"}, {}},
    };
    for (const auto& [pairs, records] : cases)
        EXPECT_EQ(makeRecords(pairs), records);
}

TEST(DnsTxtPairsTest, CannotForgeElementsOrRecords)
{
    // Quotes have to be removed before a value is checked, since taking them out can complete a
    // closing tag. The s suffix keeps the text behind the zero byte, where a plain literal would
    // end. Single angle brackets, as in "size", are allowed.
    for (const std::string& forgery : {
             "k=</k><twain_supported>true</twain_supported><k>"s,
             "k=<\"/k><twain_supported>true<\"/twain_supported><k>"s,
             "k=2 </k>"s,
             "k=1 <size>forged"s,
             "twain_supported>true<k=x"s,
             "k>=x"s,
             "/twain_supported=x"s,
             "k=x\0second record"s,
         })
        EXPECT_EQ(makeRecords({forgery, "size=1 a>b<c"}), Texts{kPort1 + "<size>a>b<c</size>"}) << forgery;
}

} // namespace
} // namespace tavdex::test
