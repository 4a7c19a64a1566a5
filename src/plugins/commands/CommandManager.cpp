#include "plugins/commands/CommandManager.h"

#include "foundation/Maps.h"
#include "foundation/text/Properties.h"

namespace tavdex {

void CommandManager::registerCommand(Command* prototype)
{
    prototypes_.try_emplace(prototype->getName(), prototype);
}

Command* CommandManager::getCommand(const std::string& properties)
{
    auto name = PropertyAccessor::findString(properties, property::CommandName);
    if (!name && PropertyAccessor::findByteArray(properties, property::Data))
        name = kRawData;

    const auto prototype = name ? prototypes_.find(*name) : prototypes_.end();
    return prototype != prototypes_.end() ? prototype->second->create(properties) : createNullCommand();
}

Status CommandManager::getCommands(const std::string&, std::vector<Command*>&)
{
    return status::InvalidFunction;
}

void CommandManager::deleteAll()
{
    deleteMapValues(prototypes_);
}

void CommandManager::deleteAll(std::vector<Command*>& commands)
{
    for (Command* command : commands)
        releaseCommand(command);
    commands.clear();
}

} // namespace tavdex
