#include "plugins/interpreters/BorrowedCommand.h"

#include "foundation/text/Properties.h"
#include "plugins/interpreters/Interpreters.h"

namespace tavdex {

std::string describeCommand(const char* interpreter, const char* commandName)
{
    std::string properties;
    PropertyAccessor::setString(properties, property::Interpreter, interpreter);
    PropertyAccessor::setString(properties, property::CommandName, commandName);
    return properties;
}

std::string describeRawCommand(Bytes bytes)
{
    std::string properties;
    PropertyAccessor::setByteArray(properties, property::Data, bytes);
    return properties;
}

std::string describeRawCommand(const char* interpreter, Bytes bytes)
{
    std::string properties;
    PropertyAccessor::setString(properties, property::Interpreter, interpreter);
    return properties + describeRawCommand(bytes);
}

BorrowedCommand::BorrowedCommand(const std::string& properties)
    : BorrowedCommand(*Interpreters::instance().getCommandManager(properties), properties)
{}

BorrowedCommand::BorrowedCommand(CommandManager& manager, const std::string& properties)
    : manager_(manager), command_(manager.getCommand(properties))
{}

BorrowedCommand::~BorrowedCommand()
{
    if (command_)
        ignoreFailure([&] { manager_.releaseCommand(command_); });
}

} // namespace tavdex
