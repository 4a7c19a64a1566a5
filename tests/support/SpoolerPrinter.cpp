/*
 * Adds a print queue to the spooler on construction and deletes it on destruction. The driver goes
 * in first, because AddPrinter refuses a queue whose driver is not installed; a failure of either
 * call becomes an exception with the system's error code.
 */
#include "support/SpoolerPrinter.h"

#include "foundation/text/StringBuilder.h"

#include <windows.h>

#include <winspool.h>

#include <stdexcept>

namespace tavdex::test {
namespace {

// Not const, as the spooler's structures take plain char pointers. Driver and queue share this one
// name, which is how the queue finds its driver.
char driverName[] = "Tavdex Test Driver";

[[noreturn]] void fail(const char* call)
{
    // Read before the message is composed, as other calls may overwrite it.
    const DWORD error = GetLastError();
    throw std::runtime_error(compose(call, " failed with ", error));
}

void addDriver()
{
    char file[] = "wineps.drv";
    DRIVER_INFO_2A driver{};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pDriverPath = driver.pDataFile = driver.pConfigFile = file;
    if (!AddPrinterDriverExA(nullptr, 2, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES))
        fail("AddPrinterDriverEx");
}

} // namespace

SpoolerPrinter::SpoolerPrinter(const std::string& name, const std::string& port, Options options)
{
    addDriver();

    char processor[] = "WinPrint";
    char dataType[] = "RAW";
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(name.c_str());
    printer.pPortName = const_cast<char*>(port.c_str());
    printer.pShareName = const_cast<char*>(options.shareName);
    printer.pDriverName = driverName;
    printer.pPrintProcessor = processor;
    printer.pDatatype = dataType;
    printer.Attributes =
        (options.shareName ? PRINTER_ATTRIBUTE_SHARED : 0) | (options.offline ? PRINTER_ATTRIBUTE_WORK_OFFLINE : 0);
    printer_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!printer_)
        fail("AddPrinter");
}

SpoolerPrinter::~SpoolerPrinter()
{
    // Deleting needs the open handle, so closing comes last.
    DeletePrinter(printer_);
    ClosePrinter(printer_);
}

} // namespace tavdex::test
