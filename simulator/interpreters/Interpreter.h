#pragma once

// What the three interpreters share. Each DLL adds one class of command, and `registerCommands`.

#include "foundation/text/Text.h"
#include "plugins/commands/CommandManager.h"
#include "simulator/Wire.h"

#include <memory>

namespace tavdex::simulator {

/// Files one prototype for each command name.
void registerCommands(CommandManager& manager);

/// Base of the command class `Self`. Its objects are the prototypes, and the commands that those make.
template <class Self>
class SimulatedCommand : public Command
{
public:
    explicit SimulatedCommand(const char* name) { setName(name); }

    Command* create(const std::string& properties) override
    {
        auto command = std::make_unique<Self>(getName().c_str());
        if (isRaw())
            command->append(Command(properties));
        else
            command->append(Data(encode(properties)));
        return command.release();
    }

    bool expectsResponse() override { return true; }
    bool isExchangeAllowed() override { return isKnown() && !contains(text(), kForbiddenRequest); }
    bool isRejected(const Data& reply) override { return asText(reply.bytes()) == kNak; }

protected:
    /// The bytes of the named command that this is the prototype of.
    virtual std::string encode(const std::string& /*properties*/) const { return {}; }

    bool isRaw() const { return getName() == CommandManager::kRawData; }
    std::string_view text() const { return asText(bytes()); }
};

} // namespace tavdex::simulator
