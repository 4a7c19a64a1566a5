#pragma once

#include "plugins/interpreters/BorrowedCommand.h"
#include "tasks/WorkerThread.h"

namespace tavdex {

class Connectable;
class Device;

/// The command that a printer answers with its status cache.
inline constexpr char kCacheQuery[] = "queryAll";

/// The property text of a command of the printers' interpreter. Parameters are appended to it.
std::string describeNpaCommand(const char* commandName);

/// Exchanges a command whose reply says nothing of interest.
Status sendCommand(Device& device, Connectable& connection, const std::string& commandProperties,
                   InTearDown inTearDown = InTearDown::Skip);

/// Has a new command parse the reply, and gives the properties that it then holds.
Status parseReply(const std::string& commandProperties, const Data& reply, std::string& replyProperties);

/// Leaves the payload of an NPA packet unread. Other data stay as they are.
void skipNpaHeader(Data& data);

} // namespace tavdex
