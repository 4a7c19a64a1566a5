#include "tasks/orv/OrvJobTasks.h"

#include "devices/Borrowed.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "tasks/printer/NpaCommands.h"

#include <algorithm>

namespace tavdex {
namespace {

/// Of the job header and of the name record.
constexpr const char* kJobProperties[] = {
    property::HostName,       property::JobName,       property::UserName,     property::QueueName,
    property::QueueNumber,    property::SpoolerJobId,  property::NpaSupported, property::TrueEndOfJob,
    property::ProtocolFamily, property::Interpreter,   property::CommandName,  property::JobId,
    property::KeyHostName,    property::AccountNumber,
};

/// Whether the text, which follows a "<", makes that the tag of a job's property, in any form that the element code
/// takes for one.
bool completesJobTag(std::string_view text)
{
    if (text.starts_with('/'))
        text.remove_prefix(1);
    const std::string_view name(text.begin(), std::ranges::find_if(text, endsTagName));
    return std::ranges::any_of(kJobProperties,
                               [&](const char* known) { return PropertyAccessor::nameOf(known) == name; });
}

/// Values are not escaped, and a job's name is often a document's title. It must not be able to pose as another
/// property, such as the user or the account that pays.
void setJobText(std::string& properties, const char* descriptor, std::wstring_view text)
{
    std::string value = toNarrow(text, CP_UTF8);
    for (std::size_t at = value.find('<'); at != std::string::npos; at = value.find('<', at + 1)) {
        if (completesJobTag(std::string_view(value).substr(at + 1)))
            value[at] = '_';
    }
    PropertyAccessor::setString(properties, descriptor, value);
}

void setJobNames(std::string& properties, const char* hostDescriptor, const JobInfo& job)
{
    setJobText(properties, hostDescriptor, job.getHostName());
    setJobText(properties, property::JobName, job.getJobName());
    setJobText(properties, property::UserName, job.getUserName());
    setJobText(properties, property::QueueName, job.getPrintObject());
}

} // namespace

Status OrvStartPrintJobTask::doExecute()
{
    TracedCall trace("OrvStartPrintJobTask::doExecute() handle=", printer().getHandle());
    OrvTcpJobHeaderTask(printer(), connection(), npaMode_).doExecute();
    return trace.result(StartPrintJobTask::doExecute());
}

Status OrvTcpJobHeaderTask::doExecute()
{
    const TracedCall trace("OrvTcpJobHeaderTask::doExecute() ");
    Data header(describeJob());
    return ignoringUnsupported(BorrowedVisitor(printer(), "jobHeaderVisitor").sendThrough(connection(), header));
}

std::string OrvTcpJobHeaderTask::describeJob() const
{
    const std::string properties = printer().getProperties();
    const JobInfo& job = printer().getJobInfo();
    const auto textOf = [&](const char* key) { return PropertyAccessor::findString(properties, key).value_or(""); };

    std::string header;
    setJobNames(header, property::HostName, job);
    PropertyAccessor::setString(header, property::QueueNumber, textOf(property::QueueNumber));
    PropertyAccessor::setLong(header, property::SpoolerJobId, job.getJobId());
    PropertyAccessor::setLong(header, property::NpaSupported, npaMode_ ? 1 : 0);
    PropertyAccessor::setLong(header, property::TrueEndOfJob,
                              PropertyAccessor::findLong(properties, property::TrueEndOfJob).value_or(0));
    PropertyAccessor::setString(header, property::ProtocolFamily, textOf(property::ProtocolFamily));
    return header;
}

Status OrvNamePrintJobTask::doExecute()
{
    TracedCall trace("OrvNamePrintJobTask::doExecute() ");
    if (!printer().getBidiAllowedFlag()) {
        trace.log("OrvNamePrintJobTask::doExecute() Bidi is not allowed now");
        return ERROR_SUCCESS;
    }

    const JobInfo& job = printer().getJobInfo();
    std::string properties = describeNpaCommand("namePrintJob");
    PropertyAccessor::setLong(properties, property::JobId, job.getPrinterJobId());
    setJobNames(properties, property::KeyHostName, job);
    setJobText(properties, property::AccountNumber, job.getAccountNumber());

    BorrowedCommand command(properties);
    logDetail("OrvNamePrintJobTask::doExecute() data=", [&] { return hexText(command->bytes(), true); });
    return trace.result(BorrowedVisitor(printer(), "namePrintJobVisitor").sendThrough(connection(), *command));
}

Status OrvEndPrintJobTask::doExecute()
{
    TracedCall trace("OrvEndPrintJobTask::doExecute()");
    const Status status = EndPrintJobTask::doExecute();
    if (printer().getBidiAllowedFlag())
        StartNpaModeTask(printer(), connection()).doExecute();
    return trace.result(status);
}

} // namespace tavdex
