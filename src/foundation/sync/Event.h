#pragma once

#include "foundation/Types.h"
#include "foundation/system/Handles.h"

#include <atomic>
#include <string>

namespace tavdex {

/// A system event that can also be signaled as canceled. Any thread may set it while another waits.
class Event : NonCopyable
{
public:
    Event(bool manualReset, bool initialState, std::string name = {}, bool withEveryone = false);

    void set();
    /// Cancels: the next wait answers false, and `getCode` tells why.
    void set(Status code);
    void reset();
    /// True when the event was signaled in time and not canceled.
    bool wait(Milliseconds limit);

    Status getCode() const { return code_; }

private:
    void createEvent(bool manualReset, bool initialState, bool withEveryone);
    void signal();

    UniqueHandle handle_;
    std::string name_;
    std::atomic<bool> canceled_ = false;
    std::atomic<Status> code_ = ERROR_SUCCESS;
};

} // namespace tavdex
