#include "plugins/commands/Command.h"

#include "foundation/text/Properties.h"

#include <algorithm>

namespace tavdex {

Command::Command(const std::string& properties)
    : Data(PropertyAccessor::findByteArray(properties, property::Data).value_or(std::vector<std::uint8_t>()))
{}

bool Command::operator==(const Data& other) const
{
    return std::ranges::equal(bytes(), other.bytes());
}

} // namespace tavdex
