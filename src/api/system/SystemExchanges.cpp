#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "foundation/CopyOut.h"
#include "plugins/interpreters/BorrowedCommand.h"

#include <functional>

namespace tavdex {
namespace {

/// A client's raw bytes reach a device only when an interpreter knows them, and allows it.
template <class S>
Status exchange(SessionTable<S>& table, Status (S::*entry)(ClientId, Data&, Data&), ClientId clientId,
                DeviceHandle handle, Bytes request, std::uint8_t* response, std::uint32_t responseSize,
                std::uint32_t& needed)
{
    if (!BorrowedCommand(describeRawCommand(request))->isExchangeAllowed())
        return ERROR_ACCESS_DENIED;

    needed = 0;
    Data sent(request);
    Data received(responseSize);
    if (const Status status = std::invoke(entry, table.find(handle), clientId, sent, received))
        return status;
    return copyOut(received.bytes(), response, responseSize, needed);
}

} // namespace

Status System::nyxExchangeBidiPrinter(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                      std::uint32_t responseSize, std::uint32_t& needed)
{
    return exchange(printers(), &PrinterSession::exchangeBidi, clientId, handle, request, response, responseSize,
                    needed);
}

Status System::nyxExchangeNpaPrinter(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                     std::uint32_t responseSize, std::uint32_t& needed)
{
    return nyxExchangeBidiPrinter(clientId, handle, request, response, responseSize, needed);
}

Status System::nyxExchangeDataScanner(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                      std::uint32_t responseSize, std::uint32_t& needed)
{
    return exchange(scanners(), &ScannerSession::exchangeData, clientId, handle, request, response, responseSize,
                    needed);
}

Status System::nyxExchangeBidiCardReader(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                         std::uint32_t responseSize, std::uint32_t& needed)
{
    return exchange(cardReaders(), &CardReaderSession::exchangeBidi, clientId, handle, request, response, responseSize,
                    needed);
}

} // namespace tavdex
