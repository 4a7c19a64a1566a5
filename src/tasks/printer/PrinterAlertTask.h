#pragma once

#include "devices/ClientRegistry.h"
#include "devices/kinds/Printer.h"
#include "tasks/Task.h"

namespace tavdex {

/// The alert clients of one printer, which owns the task. It asks the printer for the alerts that any of them wants,
/// and observes the printer while there is a client.
///
/// Callbacks run on the transport's thread under one lock for all printers, so one at a time; once a client has
/// unregistered, its callback has returned. Inside that lock each printer has one of its own, so that its last close
/// waits for its own callbacks alone. Neither is held while a registration waits for the printer: the reply may be
/// queued behind an alert on the very thread that would then be waiting for the lock. Registrations take turns by a
/// lock of their own instead, which comes before the printer's state lock.
class PrinterAlertTask : public Task, public Observer
{
public:
    explicit PrinterAlertTask(Printer& printer) : Observer(Lifetime::LongLived), printer_(printer) {}

    /// Replaces an earlier registration of that client. ERROR_INVALID_PARAMETER for an empty mask;
    /// ERROR_INVALID_FUNCTION, and the client is registered no more, when the printer cannot be asked.
    Status registerClient(const ClientRegistration& registration);
    /// ERROR_INVALID_FUNCTION for a client that is not registered. The printer need not answer.
    virtual Status unregisterClient(ClientId clientId);
    /// Forgets every client, as the printer's last close does, and returns once their running callbacks have, unless
    /// it is called from one. Another printer's callbacks are not waited for. The printer is not asked to stop: its
    /// connection closes. Takes no registration turn, so that the state lock may be held.
    void unregisterAll();

    using Observer::doUpdate;
    void doUpdate(Data& data) override;
    /// Calls the clients whose mask has the alert's type.
    void sendToClients(const Data& alert);

    /// While it is, the printer is taken to know of no mask, and the next registration tells it the whole one.
    bool isRegistrationPending() const { return registrationPending_; }
    void setRegistrationPending(bool pending) { registrationPending_ = pending; }

protected:
    Printer& printer() const { return printer_; }

    /// In the opinion of the interpreter that knows these bytes.
    static bool isAlert(const Data& data);

private:
    Status addClient(const ClientRegistration& registration);
    Status removeClient(ClientId clientId);
    /// True when the printer accepted any of the commands.
    bool requestAlerts(std::uint32_t newMask, std::uint32_t currentMask);
    void withdrawAlerts(std::uint32_t newMask, std::uint32_t currentMask);
    void stopObserving();

    /// The union of the masks of the clients that `select(clientId)` picks.
    template <class Select>
    std::uint32_t uniteMasks(Select select);
    std::uint32_t uniteMasks();

    Printer& printer_;
    ClientRegistry<ClientRegistration> clients_;
    /// This printer's deliveries, which pass it inside the gate of all printers.
    DeliveryGate ownGate_;
    std::atomic<bool> registrationPending_ = true;
    OperationLock registrationLock_;
    /// The "bidi" connection that the task keeps while it has clients; null while it keeps none.
    std::atomic<Connectable*> heldBidi_ = nullptr;
};

} // namespace tavdex
