#pragma once

#include "foundation/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace tavdex {

/// A print queue of this computer.
struct WindowsPrinter
{
    std::string name;
    std::string portName;
    std::optional<std::string> shareName;
};

/// Appends the spooler's local printers in its order, or answers its error.
Status listLocalPrinters(std::vector<WindowsPrinter>& printers);

/// False when the printer is set to work offline, or cannot be opened or read.
bool isPrinterOnline(const std::string& name);

} // namespace tavdex
