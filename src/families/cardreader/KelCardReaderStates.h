#pragma once

//                        first open: "bidi" opens
//   KelCardReaderClosed --------------------------> KelCardReaderOpen
//                       <--------------------------
//                        last close: "bidi" closes
//
// The host registers for reports in either state, over a connection of its own.

#include "families/cardreader/KelCardReader.h"

namespace tavdex {

class KelCardReaderState : NonCopyable
{
public:
    explicit constexpr KelCardReaderState(const char* name = "state") : name_(name) {}

    virtual ~KelCardReaderState() = default;
    virtual void doEnterState(KelCardReader&) {}
    virtual Status doOpen(KelCardReader& reader);
    virtual Status doClose(KelCardReader& reader);
    virtual Status doExchangeBidi(KelCardReader& reader, Data& request, Data& response);
    virtual Status doRegisterHost(KelCardReader&) { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterHost(KelCardReader&) { return ERROR_INVALID_FUNCTION; }
    virtual Status doAccept(KelCardReader& reader, Data& data);

    const char* getName() const { return name_; }

protected:
    static Status registerHost(KelCardReader& reader);
    static Status unregisterHost(KelCardReader& reader);

private:
    const char* name_;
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
