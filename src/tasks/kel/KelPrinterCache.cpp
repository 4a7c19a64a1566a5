#include "tasks/kel/KelPrinterCache.h"

#include "foundation/errors/Exception.h"

namespace tavdex {
namespace {

constexpr std::size_t kSignatureOffset = 4;
constexpr std::uint32_t kSignature = 0xE081'00F0;
constexpr std::uint32_t kOtherSignature = 0xE081'00FF;
constexpr std::size_t kFirstEntryOffset = 15;

} // namespace

bool KelPrinterCache::isValid(const Data& reply)
{
    ByteReader reader(reply.bytes(), kSignatureOffset);
    const std::uint32_t signature = reader.readU32();
    return !reader.atEnd() && (signature == kSignature || signature == kOtherSignature);
}

KelPrinterCache::KelPrinterCache(const Data& reply) : reply_(reply)
{
    if (!isValid(reply))
        throwWin32("KelPrinterCache - data is not valid", status::InvalidParameter);
}

Status KelPrinterCache::getEntry(std::uint32_t id, Data& value) const
{
    const auto entry = find(id);
    value = entry ? Data(entry->value) : Data();
    return entry ? status::Success : status::NotFound;
}

Status KelPrinterCache::setEntry(std::uint32_t id, const Data& value)
{
    const auto entry = find(id);
    if (!entry)
        return status::NotFound;
    if (entry->value.size() != value.getSize())
        return status::InvalidParameter;

    const Bytes reply = reply_.bytes();
    const auto offset = static_cast<std::size_t>(entry->value.data() - reply.data());
    Data changed(reply.first(offset));
    changed.append(value);
    changed.append(Data(reply.subspan(offset + value.getSize())));
    reply_ = changed;
    return status::Success;
}

std::optional<KelEntry> KelPrinterCache::find(std::uint32_t id) const
{
    ByteReader reader(reply_.bytes(), kFirstEntryOffset);
    while (const auto entry = KelEntry::read(reader)) {
        if (entry->id == id)
            return entry;
    }
    return std::nullopt;
}

} // namespace tavdex
