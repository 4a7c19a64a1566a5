#pragma once

#include "devices/kinds/Printer.h"
#include "tasks/printer/NotificationTask.h"
#include "tasks/printer/PrinterAlertTask.h"

namespace tavdex {

/// What a printer of either family keeps beyond any one state: its clients of alerts and of notifications, and the job
/// in progress.
class BasicPrinter : public Printer
{
public:
    /// Tells jobs apart, for an operation that has to know whether a callback has ended its own.
    using JobNumber = std::uint64_t;

    using Printer::doAccept;
    /// A reply or an alert, for the tasks that observe the printer. Takes no lock of the printer's.
    void doAccept(Data& data) override;
    void write(Data& data) override;
    Status doRegisterForAlerts(ClientRegistration& registration) override;
    Status doUnregisterForAlerts(ClientId clientId) override;
    Status doRegisterForNotifications(NotificationClient& client) override;
    Status doUnregisterForNotifications(ClientId clientId) override;
    using Printer::notify;
    void notify(Notification& notification) override;

    virtual void setBidiAllowed(bool allowed);

    /// Made on first need and kept. Null when that fails; the next call tries again.
    PrinterAlertTask* getAlertTask();
    NotificationTask* getNotificationTask();

    // For the states, which hold the state lock.

    /// Tells the clients of a state or of an event of the job. Their callbacks may do anything to the printer, so the
    /// caller has it in good order before, and takes nothing for granted after.
    void publish(std::uint32_t notificationId);

    /// Takes over an open "print" connection, and has the transport keep it.
    void beginJob(Connectable& printConnection);
    /// The caller sees to the connection.
    void forgetJob() { job_ = {}; }
    bool hasJob() const { return job_.printConnection != nullptr; }
    JobNumber getJobNumber() const { return job_.number; }
    /// Only while there is a job.
    Connectable& getPrintConnection() const { return *job_.printConnection; }
    /// Answers the transport's status. Only while there is a job.
    Status writePrintData(Data& data);
    /// Closes the job's connection, ends its persistence, and forgets the job.
    void closePrintConnection();
    /// What the last close does to the clients of alerts and notifications: none is called any more, and those that are
    /// being called have returned, unless this is one of them.
    void endRegistrations();

    /// True once for each job, and once more after each `resetFirstBlock`.
    bool takeFirstBlock() { return !std::exchange(job_.firstBlockSent, true); }
    void resetFirstBlock() { job_.firstBlockSent = false; }

protected:
    /// `className` is for the log.
    explicit BasicPrinter(const char* className) : className_(className) {}

private:
    struct Job
    {
        Connectable* printConnection = nullptr;
        JobNumber number = 0;
        bool firstBlockSent = false;
    };

    virtual std::unique_ptr<PrinterAlertTask> makeAlertTask() = 0;
    virtual std::unique_ptr<NotificationTask> makeNotificationTask() = 0;
    virtual void logNoAlertTask(const char* operation) = 0;
    virtual void logNoNotificationTask(const char* /*operation*/) {}

    template <class KeptTask>
    KeptTask* getTask(std::unique_ptr<KeptTask>& task, std::unique_ptr<KeptTask> (BasicPrinter::*make)());

    const char* className_;
    CriticalSection taskLock_;
    std::unique_ptr<PrinterAlertTask> alertTask_;
    std::unique_ptr<NotificationTask> notificationTask_;
    Job job_;
    JobNumber lastJobNumber_ = 0;
};

} // namespace tavdex
