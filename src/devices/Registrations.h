#pragma once

// The records in which a client's callback travels from an export to whoever will call it. They are copied by value.

#include "foundation/Types.h"
#include "tavdex/nyx.h"

namespace tavdex {

class Data;

/// For a printer's alerts or a scanner's data.
class ClientRegistration
{
public:
    template <class Callback>
    ClientRegistration(ClientId clientId, std::uint32_t mask, Callback* callback)
        : mask_(mask), clientId_(clientId), callback_(reinterpret_cast<AnyCallback>(callback))
    {}

    std::uint32_t getMask() const { return mask_; }
    ClientId getClientId() const { return clientId_; }

    /// As the type that it was given with: `NyxAlertCallback` or `NyxScannerDataCallback`.
    template <class Callback>
    Callback getCallback() const
    {
        return reinterpret_cast<Callback>(callback_);
    }

private:
    using AnyCallback = void (*)();

    std::uint32_t mask_;
    ClientId clientId_;
    AnyCallback callback_;
};

/// For a HID's reports or a card reader's data.
class ClientCallback
{
public:
    ClientCallback(ClientId clientId, NyxDataCallback callback) : clientId_(clientId), callback_(callback) {}

    ClientId getClientId() const { return clientId_; }
    NyxDataCallback getCallback() const { return callback_; }

private:
    ClientId clientId_;
    NyxDataCallback callback_;
};

/// For notifications of any category.
class NotificationClient
{
public:
    /// `data` is good only during the registering call.
    NotificationClient(ClientId clientId, std::uint32_t category, std::uint32_t lastState, Data* data,
                       NyxNotificationCallback callback)
        : clientId_(clientId), category_(category), lastState_(lastState), callback_(callback), data_(data)
    {}

    ClientId getClientId() const { return clientId_; }
    std::uint32_t getCategory() const { return category_; }
    std::uint32_t getLastState() const { return lastState_; }
    void setLastState(std::uint32_t state) { lastState_ = state; }
    NyxNotificationCallback getCallback() const { return callback_; }
    Data* getData() const { return data_; }

private:
    ClientId clientId_;
    std::uint32_t category_;
    std::uint32_t lastState_;
    NyxNotificationCallback callback_;
    Data* data_;
};

} // namespace tavdex
