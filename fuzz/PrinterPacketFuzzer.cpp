// A packet from a printer: classified, and read as an alert and as a reply to a cache query.

#include "Fuzzer.h"
#include "foundation/text/Text.h"
#include "tasks/kel/KelPrinterAlert.h"
#include "tasks/kel/KelPrinterCache.h"
#include "tasks/printer/NpaPacket.h"

#include <algorithm>
#include <bit>

namespace tavdex {
namespace {

void classify(Bytes packet)
{
    const std::uint32_t type = npa::getAlertType(packet).type;
    assert(type == 0 || (std::has_single_bit(type) && npa::isPacket(packet)));
}

void readAlert(const Data& packet)
{
    const KelPrinterAlert alert(packet);
    std::list<std::uint32_t> ids;
    alert.getEntryIds(ids);
    assert(ids.empty() || KelPrinterAlert::isStatusAlert(packet));

    for (const std::uint32_t id : ids) {
        Data value;
        assert(alert.getEntry(id, value) == status::Success);
        assert(contains(asText(packet.bytes()), asText(value.bytes())));
    }
}

/// An entry takes a new value of its own length and of no other, and the rest of the reply stays as it was.
void changeEntry(const Data& reply, std::uint32_t id)
{
    KelPrinterCache cache(reply);
    Data old;
    if (cache.getEntry(id, old) != status::Success) {
        assert(cache.setEntry(id, old) == status::NotFound);
        return;
    }

    const std::string fresh(old.getSize(), '\x11');
    Data now;
    assert(cache.setEntry(id, Data(fresh + '!')) == status::InvalidParameter);
    assert(cache.setEntry(id, Data(fresh)) == status::Success);
    assert(cache.getEntry(id, now) == status::Success && asText(now.bytes()) == fresh);
    assert(cache.setEntry(id, old) == status::Success);
    assert(std::ranges::equal(cache.getData().bytes(), reply.bytes()));
}

} // namespace

void fuzz(Bytes input)
{
    classify(input);

    const Data packet(input);
    if (KelPrinterAlert::isValid(packet))
        readAlert(packet);
    if (KelPrinterCache::isValid(packet))
        changeEntry(packet, KelEntry::kJobActive);
}

} // namespace tavdex
