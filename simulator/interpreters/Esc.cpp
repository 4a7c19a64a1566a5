// tvdxiesc.dll: the ESC-command scanner's commands.

#include "simulator/interpreters/Interpreter.h"

namespace tavdex::simulator {
namespace {

/// Never sent: the library hands it to its clients when the scanner can no longer speak for itself.
constexpr char kStatusOfStoppedScan[] = "PStatus";

class EscCommand : public SimulatedCommand<EscCommand>
{
public:
    using SimulatedCommand::SimulatedCommand;

    bool isKnown() override { return text().starts_with(esc::kEscape); }
    /// A client's own bytes may well ask for a record.
    bool isReply(const Data& data) override { return isRaw() || !asText(data.bytes()).starts_with(esc::kRecord); }

private:
    std::string encode(const std::string&) const override
    {
        return getName() == kStatusOfStoppedScan ? esc::statusRecord(esc::kScanStopped)
                                                 : std::string(esc::kCommand) + getName();
    }
};

} // namespace

void registerCommands(CommandManager& manager)
{
    for (const char* name :
         {CommandManager::kRawData, "HDevScanPowerOn", "HScanGo", "HScanAbort", kStatusOfStoppedScan})
        manager.registerCommand(new EscCommand(name));
}

} // namespace tavdex::simulator
