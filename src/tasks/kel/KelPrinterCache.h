#pragma once

#include "foundation/Data.h"
#include "tasks/kel/KelEntry.h"

namespace tavdex {

/// A copy of an all-in-one printer's reply to a cache query:
///
///     0      4                  8      15
///     | ...  | E0 81 00 F0 / FF | ...  | entries, to the end
///
/// A damaged entry ends the list. Where an id occurs twice, the first entry counts.
class KelPrinterCache
{
public:
    static bool isValid(const Data& reply);

    /// Throws ERROR_INVALID_PARAMETER for a reply that is not valid.
    explicit KelPrinterCache(const Data& reply);

    /// ERROR_NOT_FOUND, with `value` emptied, when no entry has the id.
    Status getEntry(std::uint32_t id, Data& value) const;
    /// An entry never changes its length: ERROR_INVALID_PARAMETER for a value of another one.
    Status setEntry(std::uint32_t id, const Data& value);

    const Data& getData() const { return reply_; }

private:
    std::optional<KelEntry> find(std::uint32_t id) const;

    Data reply_;
};

} // namespace tavdex
