#include "tasks/printer/NpaCommands.h"

#include "plugins/interpreters/Interpreters.h"
#include "tasks/BidiTask.h"
#include "tasks/printer/NpaPacket.h"

namespace tavdex {

std::string describeNpaCommand(const char* commandName)
{
    return describeCommand(interpreter::Npa, commandName);
}

Status sendCommand(Device& device, Connectable& connection, const std::string& commandProperties, InTearDown inTearDown)
{
    Data response;
    return BidiTask(device, connection, commandProperties, response, inTearDown).doExecute();
}

Status parseReply(const std::string& commandProperties, const Data& reply, std::string& replyProperties)
{
    BorrowedCommand command(commandProperties);
    const Status status = command->parse(reply);
    replyProperties = command->getProperties();
    return status;
}

void skipNpaHeader(Data& data)
{
    if (npa::isPacket(data.bytes()))
        data.consume(npa::kReplyHeaderSize, false);
}

} // namespace tavdex
