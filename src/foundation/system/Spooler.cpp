#include "foundation/system/Spooler.h"

#include "foundation/system/Handles.h"
#include "foundation/text/Text.h"

#include <winspool.h>

namespace tavdex {
namespace {

constexpr DWORD kInfoLevel = 2;

/// The spooler's way of answering: `call(buffer, size, &needed)` first tells the size, then fills a buffer of it.
template <class Call>
Status askSpooler(std::vector<BYTE>& buffer, Call call)
{
    DWORD needed = 0;
    if (call(nullptr, 0, &needed))
        return ERROR_SUCCESS;
    if (const DWORD error = GetLastError(); error != ERROR_INSUFFICIENT_BUFFER)
        return error;
    buffer.resize(needed);
    return call(buffer.data(), needed, &needed) ? ERROR_SUCCESS : GetLastError();
}

} // namespace

Status listLocalPrinters(std::vector<WindowsPrinter>& printers)
{
    std::vector<BYTE> buffer;
    DWORD count = 0;
    const Status status = askSpooler(buffer, [&](BYTE* records, DWORD size, DWORD* needed) {
        return EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, kInfoLevel, records, size, needed, &count);
    });
    if (status != ERROR_SUCCESS || buffer.empty())
        return status;

    for (const auto& record : std::span(reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data()), count)) {
        WindowsPrinter& printer = printers.emplace_back();
        printer.name = orEmpty(record.pPrinterName);
        printer.portName = orEmpty(record.pPortName);
        if (record.pShareName)
            printer.shareName = record.pShareName;
    }
    return ERROR_SUCCESS;
}

bool isPrinterOnline(const std::string& name)
{
    Unique<HANDLE, ClosePrinter> printer;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), Out(printer), nullptr))
        return false;

    std::vector<BYTE> buffer;
    const Status status = askSpooler(buffer, [&](BYTE* record, DWORD size, DWORD* needed) {
        return GetPrinterA(printer.get(), kInfoLevel, record, size, needed);
    });
    return status == ERROR_SUCCESS && buffer.size() >= sizeof(PRINTER_INFO_2A) &&
           (reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data())->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) == 0;
}

} // namespace tavdex
