#include "tasks/SetPropertyTask.h"

#include "devices/Borrowed.h"
#include "devices/Upcalls.h"
#include "foundation/text/Text.h"

namespace tavdex {

Status SetPropertyTask::doExecute()
{
    Data text(asBytes(untilZero(text_)));
    return BorrowedVisitor(device_, visitorName_).sendThrough(connection_, text);
}

Status upcall::sendProperties(Device& device, Connectable& connection, const std::string& properties,
                              const char* descriptor)
{
    return SetPropertyTask(device, connection, properties, descriptor).doExecute();
}

} // namespace tavdex
