#pragma once

#include "devices/kinds/Scanner.h"
#include "tasks/Task.h"

namespace tavdex {

/// Registers this host with a network scanner as a permanent scan destination. The caller holds the scanner's state
/// lock.
class PermanentProfileTask : public Task
{
public:
    /// How the scanner's family carries a request to the device.
    using Exchange = Status (*)(Scanner& scanner, ClientId clientId, Data& request, Data& response);

    /// `parameters` is a run of elements, to which the task adds the host's address, port and id.
    PermanentProfileTask(Scanner& scanner, std::string parameters, Exchange exchange)
        : scanner_(scanner), parameters_(std::move(parameters)), exchange_(exchange)
    {}

    /// The failure of the exchange, or else what the scanner gives as its "RESULT".
    Status doExecute() override;

    /// The port that a copy of the library announces. Scanners know these numbers, also those that exceed 16 bits.
    static std::int32_t getPortNumber(std::string_view localId);

private:
    Scanner& scanner_;
    std::string parameters_;
    Exchange exchange_;
};

} // namespace tavdex
