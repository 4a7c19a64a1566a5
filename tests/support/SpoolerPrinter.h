#pragma once

#include "foundation/Types.h"

#include <string>

namespace tavdex::test {

/// A print queue that is really added to the spooler, and deleted again.
///
///     const SpoolerPrinter queue("Office", "USB001", {.shareName = "OFFICE", .offline = true});
///
/// Wine's spooler runs in the calling process and keeps its queues in HKEY_LOCAL_MACHINE. So make the `Sandbox` first:
/// the test, the DLL and the test's child processes then see exactly the test's own queues, ordered by name.
class SpoolerPrinter : NonCopyable
{
public:
    struct Options
    {
        /// Null for a queue that is not shared.
        const char* shareName = nullptr;
        bool offline = false;
    };

    SpoolerPrinter(const std::string& name, const std::string& port) : SpoolerPrinter(name, port, Options{}) {}
    SpoolerPrinter(const std::string& name, const std::string& port, Options options);
    ~SpoolerPrinter();

private:
    void* printer_;
};

} // namespace tavdex::test
