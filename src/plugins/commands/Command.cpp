#include "plugins/commands/Command.h"

#include "foundation/text/Properties.h"

namespace tavdex {

Command::Command(const std::string& properties)
    : Data(PropertyAccessor::findByteArray(properties, property::Data).value_or(std::vector<std::uint8_t>()))
{}

bool Command::operator==(const Data& other) const
{
    return static_cast<const Data&>(*this) == other;
}

} // namespace tavdex
