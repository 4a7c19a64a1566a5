#pragma once

#include "devices/hid/Hid.h"
#include "devices/sessions/Session.h"

namespace tavdex {

/// A HID's clients. It always has a device, and each open runs with the properties that the store holds then.
class HidSession : public Session
{
public:
    static constexpr DeviceKind kKind = DeviceKind::Hid;

    HidSession() : Session(std::make_shared<Hid>()) {}

    Hid* getDevice() const { return &device(); }

    Status open(ClientId clientId) { return enter(&HidSession::doOpen, clientId); }
    Status close(ClientId clientId) { return enter(&HidSession::doClose, clientId); }
    Status registerForReports(ClientCallback& client) { return enter(&HidSession::doRegisterForReports, client); }
    Status unregisterForReports(ClientId clientId) { return enter(&HidSession::doUnregisterForReports, clientId); }
    Status setByteArray(ClientId clientId, const char* descriptor, Data& value)
    {
        return enter(&HidSession::doSetByteArray, clientId, descriptor, value);
    }
    Status setLong(ClientId clientId, const char* descriptor, std::uint32_t value)
    {
        return enter(&HidSession::doSetLong, clientId, descriptor, value);
    }
    Status setString(ClientId clientId, const char* descriptor, const std::string& value)
    {
        return enter(&HidSession::doSetString, clientId, descriptor, value);
    }
    void setProperties(const std::string& properties) { enter(&HidSession::doSetProperties, properties); }
    Status getCurrentState(std::uint32_t* state) { return enter(&HidSession::doGetCurrentState, state); }

protected:
    virtual Status doOpen(ClientId clientId);
    virtual Status doClose(ClientId clientId) { return closeDevice(clientId); }
    virtual Status doRegisterForReports(ClientCallback& client) { return device().registerForReports(client); }
    virtual Status doUnregisterForReports(ClientId clientId) { return device().unregisterForReports(clientId); }
    virtual Status doSetByteArray(ClientId, const char* descriptor, Data& value)
    {
        return device().setByteArray(descriptor, value);
    }
    virtual Status doSetLong(ClientId, const char* descriptor, std::uint32_t value)
    {
        return device().setLong(descriptor, value);
    }
    virtual Status doSetString(ClientId, const char* descriptor, const std::string& value)
    {
        return device().setString(descriptor, value);
    }
    virtual void doSetProperties(const std::string& properties) { device().setProperties(properties); }
    virtual Status doGetCurrentState(std::uint32_t* state) { return device().getCurrentState(state); }

private:
    Hid& device() const { return deviceAs<Hid>(); }
};

} // namespace tavdex
