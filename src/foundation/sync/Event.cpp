#include "foundation/sync/Event.h"

#include "foundation/errors/Exception.h"
#include "foundation/system/Security.h"

#include <optional>

namespace tavdex {

Event::Event(bool manualReset, bool initialState, std::string name, bool withEveryone) : name_(std::move(name))
{
    createEvent(manualReset, initialState, withEveryone);
}

void Event::createEvent(bool manualReset, bool initialState, bool withEveryone)
{
    std::optional<SecurityEveryone> everyone;
    SECURITY_ATTRIBUTES* security = withEveryone ? everyone.emplace(false).getSecurityAttributes() : nullptr;
    handle_.reset(CreateEventA(security, manualReset, initialState, name_.empty() ? nullptr : name_.c_str()));
    if (!handle_)
        throwLastError("Event::createEvent() failed", SourceLocation::none());
}

void Event::set()
{
    code_ = ERROR_SUCCESS;
    signal();
}

void Event::set(Status code)
{
    code_ = code;
    canceled_ = true;
    signal();
}

void Event::signal()
{
    if (!SetEvent(handle_.get()))
        throwLastError("Event::set() failed");
}

void Event::reset()
{
    canceled_ = false;
    code_ = ERROR_SUCCESS;
    if (!ResetEvent(handle_.get()))
        throwLastError("Event::reset() failed");
}

bool Event::wait(Milliseconds limit)
{
    const DWORD result = WaitForSingleObject(handle_.get(), limit);
    if (result == WAIT_FAILED)
        throwLastError("Event::wait() failed");
    return result == WAIT_OBJECT_0 && !canceled_.exchange(false);
}

} // namespace tavdex
