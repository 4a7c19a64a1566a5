#include "families/cardreader/KelCardReaderStates.h"

#include "devices/Upcalls.h"
#include "foundation/log/Log.h"
#include "tasks/BidiTask.h"

namespace tavdex {

constinit KelCardReaderClosed KelCardReaderClosed::instance;
constinit KelCardReaderOpen KelCardReaderOpen::instance;

Status KelCardReaderState::doExchangeBidi(KelCardReader& reader, Data&, Data&)
{
    TracedCall trace("KelCardReaderState::doExchangeBidi(handle=", reader.getHandle(), ")");
    return trace.result(ERROR_INVALID_FUNCTION);
}

Status KelCardReaderState::doAccept(KelCardReader& reader, Data& data)
{
    logDetail("KelCardReaderState::doAccept(cardReader,Data) handle=", reader.getHandle());
    data.setStatus(ERROR_INVALID_FUNCTION);
    return ERROR_INVALID_FUNCTION;
}

Status KelCardReaderState::registerHost(KelCardReader& reader)
{
    // Transports rely on this visitor not being given back.
    BorrowedVisitor registration(reader, "registerHostVisitor");
    registration.abandon();

    const BorrowedConnection report(reader, connection::Report);
    report.persist(true);
    registration.sendThrough(*report);
    return ERROR_SUCCESS;
}

Status KelCardReaderState::unregisterHost(KelCardReader& reader)
{
    unpersist(reader, connection::Report);
    return ERROR_SUCCESS;
}

void KelCardReaderClosed::doEnterState(KelCardReader& reader)
{
    reader.setBidiAllowedFlag(false);
    logDetail("KelCardReaderClosed::doEnterState() handle=", reader.getHandle());
}

Status KelCardReaderClosed::doOpen(KelCardReader& reader)
{
    const BorrowedConnection bidi(reader, connection::Bidi);
    if (const Status status = bidi.open())
        return status;

    bidi.persist(true);
    reader.setOpenCount(1);
    setHidOrCardReaderState(reader, KelCardReaderOpen::instance);
    return ERROR_SUCCESS;
}

void KelCardReaderOpen::doEnterState(KelCardReader& reader)
{
    reader.setBidiAllowedFlag(true);
    logDetail("KelCardReaderOpen::doEnterState() handle=", reader.getHandle());
}

Status KelCardReaderOpen::doClose(KelCardReader& reader)
{
    if (!reader.removeOpen())
        return ERROR_SUCCESS;

    const Status status = closeAndUnpersist(reader, connection::Bidi);
    setHidOrCardReaderState(reader, KelCardReaderClosed::instance);
    return status;
}

Status KelCardReaderOpen::doExchangeBidi(KelCardReader& reader, Data& request, Data& response)
{
    return exchangeRawBytes(reader, connection::Bidi, request, response);
}

Status KelCardReaderOpen::doAccept(KelCardReader& reader, Data& data)
{
    upcall::deliverCardReaderData(reader.getHandle(), data);
    return ERROR_SUCCESS;
}

} // namespace tavdex
