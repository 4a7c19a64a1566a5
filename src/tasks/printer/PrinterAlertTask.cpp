#include "tasks/printer/PrinterAlertTask.h"

#include "devices/Borrowed.h"
#include "foundation/ScopeExit.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "plugins/interpreters/BorrowedCommand.h"
#include "plugins/interpreters/Interpreters.h"
#include "tasks/printer/NpaPacket.h"

namespace tavdex {
namespace {

/// Of the callbacks of all printers.
DeliveryGate alertGate;

void waitForRunningCallbacks(DeliveryGate& gate = alertGate)
{
    const DeliveryGate::Change turn(gate);
}

/// Runs `send` on each of the commands that take a printer from one alert mask to another.
template <class Send>
void forEachMaskCommand(std::uint32_t newMask, std::uint32_t currentMask, Send send)
{
    std::string properties;
    PropertyAccessor::setString(properties, property::Interpreter, interpreter::Npa);
    PropertyAccessor::setLong(properties, property::NewAlertMask, newMask);
    PropertyAccessor::setLong(properties, property::CurrentAlertMask, currentMask);

    CommandManager& manager = *Interpreters::instance().getCommandManager(properties);
    std::vector<Command*> commands;
    const ScopeExit giveBack([&] { ignoreFailure([&] { manager.deleteAll(commands); }); });
    manager.getCommands(properties, commands);
    for (Command* command : commands) {
        if (command)
            send(*command);
    }
}

std::uint32_t classify(Bytes alert)
{
    const auto [type, classifier, remark] = npa::getAlertType(alert);
    if (remark)
        logDetail("PrinterAlertTask::", classifier, "(", HexBytes{alert}, "), ", remark);
    else
        logDetail("PrinterAlertTask::", classifier, "(", HexBytes{alert}, ") alertType=", HexNumber{type});
    return type;
}

} // namespace

template <class Select>
std::uint32_t PrinterAlertTask::uniteMasks(Select select)
{
    std::uint32_t masks = 0;
    clients_.deliver(kAllDevices, [&](ClientId clientId, const ClientRegistration& client) {
        if (select(clientId))
            masks |= client.getMask();
    });
    return masks;
}

std::uint32_t PrinterAlertTask::uniteMasks()
{
    return uniteMasks([](ClientId) { return true; });
}

Status PrinterAlertTask::registerClient(const ClientRegistration& registration)
{
    if (registration.getMask() == 0) {
        logDetail("Alert mask cannot be 0.");
        return ERROR_INVALID_PARAMETER;
    }
    const Status status = addClient(registration);
    waitForRunningCallbacks();
    return status;
}

Status PrinterAlertTask::unregisterClient(ClientId clientId)
{
    const Status status = removeClient(clientId);
    waitForRunningCallbacks();
    return status;
}

void PrinterAlertTask::unregisterAll()
{
    clients_.clear();
    ignoreFailure([&] { stopObserving(); });
    registrationPending_ = true;
    waitForRunningCallbacks(ownGate_);
}

Status PrinterAlertTask::addClient(const ClientRegistration& registration)
{
    const OperationLock::Lock lock(registrationLock_);
    const std::uint32_t oldMask = uniteMasks();
    const std::uint32_t newMask = oldMask | registration.getMask();

    // Taken now, so that a printer's reset during the exchange sets it anew.
    const bool pending = registrationPending_.exchange(false);
    ScopeExit undo([&] {
        if (pending)
            registrationPending_ = true;
        clients_.remove(kAllDevices, registration.getClientId());
        if (uniteMasks() == 0)
            ignoreFailure([&] { stopObserving(); });
    });

    // Ahead of the request, since a printer may answer it with a first alert.
    clients_.replace(kAllDevices, registration.getClientId(), registration);
    if (oldMask == 0)
        attachTo(&printer_);

    if (!pending && newMask == oldMask)
        logDetail("Server is already registered with printer for desired alerts");
    else if (!requestAlerts(newMask, pending ? 0 : oldMask))
        return ERROR_INVALID_FUNCTION;

    undo.dismiss();
    return ERROR_SUCCESS;
}

Status PrinterAlertTask::removeClient(ClientId clientId)
{
    const OperationLock::Lock lock(registrationLock_);
    const std::uint32_t ownMask = uniteMasks([&](ClientId other) { return other == clientId; });
    if (ownMask == 0) {
        logDetail("PrinterAlertTask : client ", clientId, " not found");
        return ERROR_INVALID_FUNCTION;
    }

    clients_.remove(kAllDevices, clientId);
    const std::uint32_t newMask = uniteMasks();
    const std::uint32_t oldMask = newMask | ownMask;
    if (newMask != oldMask)
        ignoreFailure([&] { withdrawAlerts(newMask, oldMask); });
    if (newMask == 0)
        stopObserving();
    return ERROR_SUCCESS;
}

bool PrinterAlertTask::requestAlerts(std::uint32_t newMask, std::uint32_t currentMask)
{
    const BorrowedConnection bidi(printer_, connection::Bidi);
    bool accepted = false;
    forEachMaskCommand(newMask, currentMask, [&](Command& command) {
        logDetail("PrinterAlertTask::registerClient() handle=", printer_.getHandle(),
                  " sending NPA to register for alerts");
        Data response;
        accepted |= printer_.doExchangeBidi(command, response) == ERROR_SUCCESS;
    });

    if (accepted) {
        if (Connectable* none = nullptr; heldBidi_.compare_exchange_strong(none, bidi.get()))
            bidi.persist(true);
        printer_.setAlertsRegistered(true);
    }
    return accepted;
}

void PrinterAlertTask::withdrawAlerts(std::uint32_t newMask, std::uint32_t currentMask)
{
    forEachMaskCommand(newMask, currentMask, [&](Command& command) {
        logDetail("PrinterAlertTask : sending NPA ", HexBytes{command.bytes()});
        Data response;
        if (const Status status = printer_.doExchangeBidi(command, response))
            logDetail("PrinterAlertTask::unregisterClient() - exchangeBidi() failed, rc=", status);
    });
}

void PrinterAlertTask::stopObserving()
{
    detachFrom(&printer_);
    printer_.setAlertsRegistered(false);
    unpersist(printer_, heldBidi_.exchange(nullptr));
}

bool PrinterAlertTask::isAlert(const Data& data)
{
    return BorrowedCommand(describeRawCommand(data.bytes()))->isAlert();
}

void PrinterAlertTask::doUpdate(Data& data)
{
    if (isAlert(data))
        sendToClients(data);
}

void PrinterAlertTask::sendToClients(const Data& alert)
{
    const DeliveryGate::Delivery inTurn(alertGate, printer_.getHandle());
    const DeliveryGate::Delivery ofThisPrinter(ownGate_, printer_.getHandle(), inTurn);
    const std::uint32_t type = classify(alert.bytes());
    const auto wantsIt = [&](const ClientRegistration& client) { return (client.getMask() & type) != 0; };
    clients_.deliverIf(kAllDevices, wantsIt, [&](ClientId clientId, const ClientRegistration& client) {
        logDetail("PrinterAlertTask sending: ", HexBytes{alert.bytes()}, " to clientId=", clientId);
        callClient(client.getCallback<NyxAlertCallback>(), printer_.getHandle(), alert.getData(), alert.getSize(),
                   clientId);
    });
}

} // namespace tavdex
