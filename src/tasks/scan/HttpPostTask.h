#pragma once

#include "devices/kinds/Scanner.h"
#include "tasks/Task.h"

#include <optional>

namespace tavdex {

/// Has the transport post one text to a network scanner. The reply arrives on a transport's thread.
class HttpPostTask : public Task, public Observer
{
public:
    /// `response` receives the last block that arrives during the post.
    HttpPostTask(Device& device, Connectable& connection, std::string request, Data& response);

    /// ERROR_INVALID_FUNCTION while the device allows no exchange, and otherwise the transport's status: 0, an HTTP
    /// status or an error of the Windows HTTP services.
    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& packet) override;

private:
    Status runMethod();

    Device& device_;
    Connectable& connection_;
    std::string request_;
    Data& response_;
    /// Serializes the updates of a transport that has several threads.
    CriticalSection updateLock_;
};

/// The values of the property "HttpPostSecureFlag". Without it, a transport posts over plain HTTP.
namespace scheme {
inline constexpr char Https[] = "TRUE";
inline constexpr char Http[] = "FALSE";
} // namespace scheme

/// One post on a new "scanHttpPost" connection, which the transport sets up from the scanner's present properties.
/// Nothing when that connection does not open.
std::optional<Status> postToScanner(Scanner& scanner, const std::string& request, Data& response);

/// Whether a post's status says that nobody answers on the scheme that was tried.
bool isUnreachable(Status postStatus);

} // namespace tavdex
