#include "families/printer/BasicPrinter.h"

#include "devices/Borrowed.h"
#include "devices/FromTransport.h"
#include "foundation/log/Log.h"

namespace tavdex {

void BasicPrinter::doAccept(Data& data)
{
    fromTransport(*this, [&] { notify(data); });
}

void BasicPrinter::write(Data& data)
{
    if (Connectable* below = getLink(0))
        below->write(data);
}

Status BasicPrinter::doRegisterForAlerts(ClientRegistration& registration)
{
    if (PrinterAlertTask* task = getAlertTask())
        return task->registerClient(registration);
    logNoAlertTask("doRegisterForAlerts");
    return ERROR_INTERNAL_ERROR;
}

Status BasicPrinter::doUnregisterForAlerts(ClientId clientId)
{
    if (PrinterAlertTask* task = getAlertTask())
        return task->unregisterClient(clientId);
    logNoAlertTask("doUnregisterForAlerts");
    return ERROR_INTERNAL_ERROR;
}

Status BasicPrinter::doRegisterForNotifications(NotificationClient& client)
{
    if (NotificationTask* task = getNotificationTask())
        return task->registerClient(client);
    logNoNotificationTask("doRegisterForNotifications");
    return ERROR_INTERNAL_ERROR;
}

Status BasicPrinter::doUnregisterForNotifications(ClientId clientId)
{
    if (NotificationTask* task = getNotificationTask())
        return task->unregisterClient(clientId);
    logNoNotificationTask("doUnregisterForNotifications");
    return ERROR_INTERNAL_ERROR;
}

void BasicPrinter::notify(Notification& notification)
{
    if (NotificationTask* task = getNotificationTask())
        task->notifyClients(notification);
}

void BasicPrinter::setBidiAllowed(bool allowed)
{
    logDetail(className_, "::setBidiAllowed(", allowed, ") handle=", getHandle());
    setBidiAllowedFlag(allowed);
}

template <class KeptTask>
KeptTask* BasicPrinter::getTask(std::unique_ptr<KeptTask>& task, std::unique_ptr<KeptTask> (BasicPrinter::*make)())
{
    const CriticalSection::Lock lock(taskLock_);
    if (!task) {
        ignoreFailure([&] { task = (this->*make)(); });
        if (task)
            task->doExecute();
    }
    return task.get();
}

PrinterAlertTask* BasicPrinter::getAlertTask()
{
    return getTask(alertTask_, &BasicPrinter::makeAlertTask);
}

NotificationTask* BasicPrinter::getNotificationTask()
{
    return getTask(notificationTask_, &BasicPrinter::makeNotificationTask);
}

void BasicPrinter::publish(std::uint32_t notificationId)
{
    Notification notification(NYX_CATEGORY_PRINTER, notificationId);
    notify(notification);
}

void BasicPrinter::beginJob(Connectable& printConnection)
{
    persistConnection(&printConnection, true);
    job_ = {&printConnection, ++lastJobNumber_};
}

Status BasicPrinter::writePrintData(Data& data)
{
    getPrintConnection().write(data);
    return data.getStatus();
}

void BasicPrinter::closePrintConnection()
{
    Connectable* print = job_.printConnection;
    forgetJob();
    closeAndUnpersist(*this, print);
}

void BasicPrinter::endRegistrations()
{
    // Tasks that were never made have nobody to forget.
    const auto [alerts, notifications] = [&] {
        const CriticalSection::Lock lock(taskLock_);
        return std::pair(alertTask_.get(), notificationTask_.get());
    }();
    if (alerts)
        alerts->unregisterAll();
    if (notifications)
        notifications->unregisterAll();
}

} // namespace tavdex
