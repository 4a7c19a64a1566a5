#pragma once

#include "devices/Device.h"
#include "tasks/Task.h"

namespace tavdex {

/// Hands a property text to one of the transport's visitors. It changes nothing on the device object.
class SetPropertyTask : public Task
{
public:
    /// `visitorName` must outlive the task.
    SetPropertyTask(Device& device, Connectable& connection, std::string text, const char* visitorName)
        : device_(device), connection_(connection), text_(std::move(text)), visitorName_(visitorName)
    {}

    Status doExecute() override;

private:
    Device& device_;
    Connectable& connection_;
    std::string text_;
    const char* visitorName_;
};

} // namespace tavdex
