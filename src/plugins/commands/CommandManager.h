#pragma once

#include "plugins/commands/Command.h"

#include <map>

namespace tavdex {

/// An interpreter's commands: one prototype for each name, registered while the plug-in initializes. Any thread may
/// then ask for commands, and gives each back through `releaseCommand`.
///
/// The order of the virtual operations is part of the plug-in interface.
class CommandManager : NonCopyable
{
public:
    /// The prototype that wraps a "Data" property which comes without a "CommandName".
    static constexpr char kRawData[] = "rawData";

    /// Leaves the prototypes alone.
    virtual ~CommandManager() = default;
    /// Does nothing when the prototype's name is taken.
    virtual void registerCommand(Command* prototype);
    virtual Command* createNullCommand() { return new NullCommand; }
    /// A `NullCommand` when no prototype fits.
    virtual Command* getCommand(const std::string& properties);
    /// Appends the commands for a request that takes several.
    virtual Status getCommands(const std::string& properties, std::vector<Command*>& commands);
    virtual void releaseCommand(Command* command) { delete command; }
    /// Deletes the prototypes.
    virtual void deleteAll();

    /// Gives back what `getCommands` made, and empties the list.
    void deleteAll(std::vector<Command*>& commands);

private:
    std::map<std::string, Command*> prototypes_;
};

/// Stands in for an interpreter that cannot be loaded.
class NullCommandManager : public CommandManager
{
public:
    Command* getCommand(const std::string&) override { return new NullCommand; }
};

} // namespace tavdex
