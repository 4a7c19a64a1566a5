#pragma once

#include "foundation/Types.h"

#include <optional>
#include <string>

namespace tavdex::simulator {

/// One thing that a transport asks of a device.
struct Request
{
    std::string name;
    /// For a reader.
    std::string arguments = {};
    Bytes bytes = {};
    /// How long the transport waits for a reply; none when it expects none.
    std::optional<Milliseconds> timeout = {};

    /// Names a command by its bytes.
    static Request ofCommand(Bytes bytes);

    /// `body` in the envelope that the interpreter of these bytes expects.
    std::string makeReply(std::string_view body) const;
    std::string makeRejection() const;
};

/// For a reader: a property text as "name=value" pairs, other text as it is, and anything else in hexadecimal.
std::string show(Bytes bytes);

} // namespace tavdex::simulator
