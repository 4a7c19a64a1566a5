#pragma once

#include "foundation/sync/CriticalSection.h"

#include <atomic>
#include <string>

namespace tavdex {

/// One print job: its ids, the texts that name it, and three flags. Any thread may read and write it.
class JobInfo
{
public:
    JobInfo() = default;
    JobInfo(std::uint32_t jobId, std::uint32_t printerJobId, std::wstring_view printObject, std::wstring_view hostName,
            std::wstring_view jobName, std::wstring_view userName, std::wstring_view accountNumber);
    JobInfo(const JobInfo&) = delete;
    /// Leaves the started flag as it was.
    JobInfo& operator=(const JobInfo& other);
    virtual ~JobInfo() = default;

    /// The spooler's id, as the client gave it.
    std::uint32_t getJobId() const { return jobId_; }
    /// 0 until the printer has assigned one.
    std::uint32_t getPrinterJobId() const { return printerJobId_; }
    void setPrinterJobId(std::uint32_t id) { printerJobId_ = id; }

    std::wstring getPrintObject() const { return texts_.get().printObject; }
    std::wstring getHostName() const { return texts_.get().hostName; }
    std::wstring getJobName() const { return texts_.get().jobName; }
    std::wstring getUserName() const { return texts_.get().userName; }
    std::wstring getAccountNumber() const { return texts_.get().accountNumber; }
    void setAccountNumber(const std::string& number);

    /// The last block ended with the end-of-job marker.
    bool getJobComplete() const { return complete_; }
    void setJobComplete(bool complete) { complete_ = complete; }
    /// Print data has been written.
    bool getJobStarted() const { return started_; }
    void setJobStarted(bool started) { started_ = started; }
    /// A cancel has been asked for.
    bool getJobCanceled() const { return canceled_; }
    void setJobCanceled(bool canceled) { canceled_ = canceled; }

private:
    struct Texts
    {
        std::wstring printObject;
        std::wstring hostName;
        std::wstring jobName;
        std::wstring userName;
        std::wstring accountNumber;
    };

    std::atomic<std::uint32_t> jobId_ = 0;
    std::atomic<std::uint32_t> printerJobId_ = 0;
    Guarded<Texts> texts_;
    std::atomic<bool> complete_ = false;
    std::atomic<bool> started_ = false;
    std::atomic<bool> canceled_ = false;
};

} // namespace tavdex
