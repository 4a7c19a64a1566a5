#pragma once

#include "devices/kinds/CardReader.h"
#include "devices/sessions/Session.h"

namespace tavdex {

/// A card reader's clients.
class CardReaderSession : public Session
{
public:
    static constexpr DeviceKind kKind = DeviceKind::CardReader;

    explicit CardReaderSession(std::shared_ptr<CardReader> device = nullptr) : Session(std::move(device)) {}

    Status open(ClientId clientId) { return enter(&CardReaderSession::doOpen, clientId); }
    Status close(ClientId clientId) { return enter(&CardReaderSession::doClose, clientId); }
    Status exchangeBidi(ClientId clientId, Data& request, Data& response)
    {
        return enter(&CardReaderSession::doExchangeBidi, clientId, request, response);
    }
    Status registerHost() { return enter(&CardReaderSession::doRegisterHost); }
    Status unregisterHost() { return enter(&CardReaderSession::doUnregisterHost); }
    void setProperties(const std::string& properties) { enter(&CardReaderSession::doSetProperties, properties); }
    /// A newer text of the same reader, which keeps its identity (see `Device::adoptProperties`).
    void adoptProperties(const std::string& properties)
    {
        if (hasDevice())
            device().adoptProperties(properties);
    }

protected:
    virtual Status doOpen(ClientId clientId) { return openDevice(clientId); }
    virtual Status doClose(ClientId clientId) { return closeDevice(clientId); }
    virtual Status doExchangeBidi(ClientId, Data& request, Data& response)
    {
        return device().doExchangeBidi(request, response);
    }
    virtual Status doRegisterHost() { return device().registerHost(); }
    virtual Status doUnregisterHost() { return device().unregisterHost(); }
    virtual void doSetProperties(const std::string& properties) { device().setProperties(properties); }

private:
    CardReader& device() const { return deviceAs<CardReader>(); }
};

} // namespace tavdex
