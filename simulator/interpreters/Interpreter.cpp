// The exports of an interpreter plug-in.

#include "simulator/interpreters/Interpreter.h"

#include "foundation/errors/Exception.h"
#include "foundation/sync/CriticalSection.h"
#include "foundation/text/Properties.h"
#include "simulator/control/Control.h"

namespace tavdex::simulator {
namespace {

Guarded<Counts> counts;

class Manager : public CommandManager
{
public:
    Command* getCommand(const std::string& properties) override
    {
        Command* command = CommandManager::getCommand(properties);
        counts.with([](Counts& count) { ++count.commands; });
        return command;
    }

    /// The library asks for a list only to change the alert mask, which here takes a single command.
    Status getCommands(const std::string& properties, std::vector<Command*>& commands) override
    {
        if (!PropertyAccessor::findLong(properties, property::NewAlertMask))
            return ERROR_INVALID_FUNCTION;

        std::string named = properties;
        PropertyAccessor::setString(named, property::CommandName, "setAlertMask");
        commands.push_back(getCommand(named));
        return ERROR_SUCCESS;
    }

    void releaseCommand(Command* command) override
    {
        counts.with([&](Counts& count) { count.commands -= command != nullptr; });
        CommandManager::releaseCommand(command);
    }
};

Manager manager;

} // namespace

// A process may hold several copies of the library, each of which initializes its plug-ins. The first and last count.

TAVDEX_PLUGIN_EXPORT Status InterpreterInitialize()
{
    return statusOf([] {
        return counts.with([](Counts& count) {
            if (count.initialized == count.uninitialized)
                registerCommands(manager);
            ++count.initialized;
            return ERROR_SUCCESS;
        });
    });
}

TAVDEX_PLUGIN_EXPORT void InterpreterUninitialize()
{
    counts.with([](Counts& count) {
        if (++count.uninitialized == count.initialized)
            manager.deleteAll();
    });
}

TAVDEX_PLUGIN_EXPORT CommandManager* GetCommandManager()
{
    return &manager;
}

void SimulatorGetCounts(Counts* out)
{
    *out = counts.get();
}

} // namespace tavdex::simulator
