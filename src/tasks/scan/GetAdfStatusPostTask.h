#pragma once

#include "devices/kinds/Scanner.h"
#include "tasks/Task.h"

namespace tavdex {

/// Asks a network scanner for the status of its document feeder, over HTTPS if plain HTTP does not reach it. The caller
/// holds the scanner's state lock.
class GetAdfStatusPostTask : public Task
{
public:
    explicit GetAdfStatusPostTask(Scanner& scanner) : scanner_(scanner) {}

    /// Leaves the answer in the scanner's property "GetAdfStatus", and all its other properties as they were.
    /// ERROR_INVALID_PARAMETER when no post can be made, and otherwise the status of the last.
    Status doExecute() override;

private:
    Status query(Data& response);

    Scanner& scanner_;
};

} // namespace tavdex
