#pragma once

//                        first open: "bidi" opens
//   KelCardReaderClosed --------------------------> KelCardReaderOpen
//                       <--------------------------
//                        last close: "bidi" closes
//
// The host registers for reports in either state, over a connection of its own.

#include "devices/HidOrCardReaderState.h"
#include "families/cardreader/KelCardReader.h"

namespace tavdex {

class KelCardReaderClosed;

class KelCardReaderState : public HidOrCardReaderState<KelCardReader, KelCardReaderClosed>
{
public:
    using HidOrCardReaderState::HidOrCardReaderState;

    virtual Status doExchangeBidi(KelCardReader& reader, Data& request, Data& response);
    virtual Status doRegisterHost(KelCardReader&) { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterHost(KelCardReader&) { return ERROR_INVALID_FUNCTION; }
    virtual Status doAccept(KelCardReader& reader, Data& data);

protected:
    static Status registerHost(KelCardReader& reader);
    static Status unregisterHost(KelCardReader& reader);
};

class KelCardReaderClosed : public KelCardReaderState
{
public:
    static KelCardReaderClosed instance;

    constexpr KelCardReaderClosed() : KelCardReaderState("closed") {}

    void doEnterState(KelCardReader& reader) override;
    Status doOpen(KelCardReader& reader) override;
    Status doRegisterHost(KelCardReader& reader) override { return registerHost(reader); }
    Status doUnregisterHost(KelCardReader& reader) override { return unregisterHost(reader); }
};

class KelCardReaderOpen : public KelCardReaderState
{
public:
    static KelCardReaderOpen instance;

    constexpr KelCardReaderOpen() : KelCardReaderState("open") {}

    void doEnterState(KelCardReader& reader) override;
    Status doClose(KelCardReader& reader) override;
    Status doExchangeBidi(KelCardReader& reader, Data& request, Data& response) override;
    Status doRegisterHost(KelCardReader& reader) override { return registerHost(reader); }
    Status doUnregisterHost(KelCardReader& reader) override { return unregisterHost(reader); }
    Status doAccept(KelCardReader& reader, Data& data) override;
};

} // namespace tavdex
