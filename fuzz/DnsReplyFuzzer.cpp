// A datagram from anybody on the network, all the way to the records that discovery hands out.

#include "Fuzzer.h"
#include "foundation/text/Text.h"
#include "netdiscovery/Elements.h"
#include "netdiscovery/dns/Services.h"
#include "netdiscovery/dns/TxtPairs.h"

namespace tavdex {
namespace {

using namespace netdiscovery;

/// Whatever the pairs hold, a record is a flat run of elements, and each of them reads back as itself.
void checkRecord(const std::string& record)
{
    assert(untilZero(record) == record);
    assert(findXmlElement(record, element::AdapterPort));

    std::vector<std::string> names;
    listXmlElements(record, names);
    for (const std::string& name : names)
        assert(!contains(findXmlElement(record, name).value(), "</"));

    // Nor does a pair get a say in an element that is added later.
    std::string extended = record;
    setXmlElement(extended, "LATER=", "ours");
    assert(findXmlElement(extended, "LATER=") == "ours");
}

} // namespace

void fuzz(Bytes input)
{
    static DnsServiceDiscoveries services;
    static NetworkScanService networkScan(services);
    static HostConfigurationService hostConfiguration(services);

    for (const std::string& record : makeRecords(services.readAnswers(Data(input))))
        checkRecord(record);
}

} // namespace tavdex
