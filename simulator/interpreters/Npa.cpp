// tvdxinpa.dll: the printers' commands.

#include "foundation/text/Properties.h"
#include "simulator/interpreters/Interpreter.h"

#include <windows.h>

namespace tavdex::simulator {
namespace {

class NpaCommand : public SimulatedCommand<NpaCommand>
{
public:
    using SimulatedCommand::SimulatedCommand;

    bool isKnown() override { return npa::parse(bytes()).has_value(); }

    bool isAlert() override
    {
        const auto packet = npa::parse(bytes());
        return packet && packet->isAlert();
    }

    bool isReply(const Data& data) override
    {
        const auto request = npa::parse(bytes());
        const auto reply = npa::parse(data.bytes());
        return request && reply && reply->code == request->code;
    }

    bool isRejected(const Data& reply) override
    {
        const auto packet = npa::parse(reply.bytes());
        return packet && packet->flags == npa::kRejected;
    }

    Status parse(const Data& reply) override
    {
        const auto packet = npa::parse(reply.bytes());
        if (!packet || !(packet->body.empty() || packet->body.starts_with('<')))
            return ERROR_INVALID_DATA;
        setProperties(std::string(packet->body));
        return ERROR_SUCCESS;
    }

private:
    std::string encode(const std::string& properties) const override
    {
        const std::uint16_t code = std::ranges::find(npa::kCommands, getName(), &npa::NamedCode::name)->code;
        if (code == npa::kQueryAll)
            return npa::queryAll();

        std::string arguments = properties;
        PropertyAccessor::remove(arguments, property::Interpreter);
        PropertyAccessor::remove(arguments, property::CommandName);
        return npa::packet(code, arguments);
    }
};

} // namespace

void registerCommands(CommandManager& manager)
{
    manager.registerCommand(new NpaCommand(CommandManager::kRawData));
    for (const npa::NamedCode& command : npa::kCommands)
        manager.registerCommand(new NpaCommand(command.name));
}

} // namespace tavdex::simulator
