#pragma once

#include "foundation/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace tavdex {

/// Typed access to one property of a property text, addressed by its descriptor (see Properties.h).
///
/// Answers ERROR_DATATYPE_MISMATCH for a descriptor of another type or, in the `set` operations, one that is not
/// writeable; the `put` operations do not ask. A missing element answers ERROR_NOT_FOUND and leaves the output alone.
///
/// A descriptor whose name holds markup, such as '<' or '/', would address something else than one element: each
/// operation answers ERROR_INVALID_PARAMETER for it, and finds or changes nothing. So do the writers for a name with a
/// blank.
///
/// A written property moves to the end of the text. Values are not escaped, so a string that holds its own property's
/// closing tag answers ERROR_INVALID_PARAMETER and changes nothing.
class PropertyAccessor
{
public:
    using Descriptor = std::string_view;

    static bool isString(Descriptor descriptor);
    static bool isLong(Descriptor descriptor);
    static bool isByteArray(Descriptor descriptor);
    static bool isWriteable(Descriptor descriptor);
    /// The name of the property's element, as a view into the descriptor.
    static std::optional<std::string_view> nameOf(Descriptor descriptor);
    static bool hasMarkupInName(Descriptor descriptor);
    /// Neither markup nor a blank, which a reader takes for the end of the name and the start of an attribute: the
    /// stored text would then hold an element of another name. A name with a blank is only read ("Scanner Model").
    static bool isWritableName(Descriptor descriptor);

    /// The element's text, whatever the type.
    static Status getText(std::string_view list, Descriptor descriptor, std::string& value);
    static Status getString(std::string_view list, Descriptor descriptor, std::string& value);
    static Status getLong(std::string_view list, Descriptor descriptor, std::uint32_t& value);
    static Status getByteArray(std::string_view list, Descriptor descriptor, std::uint8_t* buffer, std::uint32_t size,
                               std::uint32_t& needed);

    // For callers that do not pass the reason of a failure on.
    static std::optional<std::string> findString(std::string_view list, Descriptor descriptor);
    static std::optional<std::uint32_t> findLong(std::string_view list, Descriptor descriptor);
    static std::optional<std::vector<std::uint8_t>> findByteArray(std::string_view list, Descriptor descriptor);

    static Status putString(std::string& list, Descriptor descriptor, std::string_view value);
    static Status putLong(std::string& list, Descriptor descriptor, std::uint32_t value);
    static Status putByteArray(std::string& list, Descriptor descriptor, Bytes value);

    static Status setString(std::string& list, Descriptor descriptor, std::string_view value);
    static Status setWideString(std::string& list, Descriptor descriptor, std::wstring_view value,
                                std::uint32_t codePage);
    static Status setLong(std::string& list, Descriptor descriptor, std::uint32_t value);
    static Status setByteArray(std::string& list, Descriptor descriptor, Bytes value);

    static void remove(std::string& list, Descriptor descriptor);
};

} // namespace tavdex
