#pragma once

#include "foundation/Data.h"

#include <list>
#include <map>

namespace tavdex {

/// An alert of an all-in-one printer, in one of three layouts. Only a status alert has entries: those of the printer's
/// cache that have changed.
class KelPrinterAlert
{
public:
    static bool isShortAlert(const Data& packet);
    static bool isPowerOnReset(const Data& packet);
    static bool isStatusAlert(const Data& packet);
    static bool isValid(const Data& packet);

    /// Throws ERROR_INVALID_PARAMETER for a packet that is not valid.
    explicit KelPrinterAlert(const Data& packet);

    /// Adds the entries of a status alert; false for any other packet. A damaged entry ends the list, and of two with
    /// the same id the later counts.
    bool parse(const Data& packet);

    /// ERROR_NOT_FOUND, with `value` left alone, when no entry has the id.
    Status getEntry(std::uint32_t id, Data& value) const;
    /// Appends them in ascending order.
    void getEntryIds(std::list<std::uint32_t>& ids) const;

private:
    void parseEntryList(Bytes packet);

    std::map<std::uint32_t, Data> entries_;
};

} // namespace tavdex
