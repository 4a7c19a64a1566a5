// tvdxiobj.dll: it has no named commands, and takes on all bytes that are neither NPA nor ESC.

#include "simulator/interpreters/Interpreter.h"

namespace tavdex::simulator {
namespace {

class ObjectstoreCommand : public SimulatedCommand<ObjectstoreCommand>
{
public:
    using SimulatedCommand::SimulatedCommand;

    bool isKnown() override { return getSize() != 0 && !npa::parse(bytes()) && !text().starts_with(esc::kEscape); }

    bool isReply(const Data& data) override
    {
        const auto packet = npa::parse(data.bytes());
        return !packet || !packet->isAlert();
    }
};

} // namespace

void registerCommands(CommandManager& manager)
{
    manager.registerCommand(new ObjectstoreCommand(CommandManager::kRawData));
}

} // namespace tavdex::simulator
