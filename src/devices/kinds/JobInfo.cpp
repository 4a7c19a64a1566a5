#include "devices/kinds/JobInfo.h"

#include "foundation/text/Text.h"

namespace tavdex {

JobInfo::JobInfo(std::uint32_t jobId, std::uint32_t printerJobId, std::wstring_view printObject,
                 std::wstring_view hostName, std::wstring_view jobName, std::wstring_view userName,
                 std::wstring_view accountNumber)
    : jobId_(jobId), printerJobId_(printerJobId),
      texts_({std::wstring(printObject), std::wstring(hostName), std::wstring(jobName), std::wstring(userName),
              std::wstring(accountNumber)})
{}

JobInfo& JobInfo::operator=(const JobInfo& other)
{
    if (this != &other) {
        jobId_ = other.getJobId();
        printerJobId_ = other.getPrinterJobId();
        texts_.set(other.texts_.get());
        complete_ = other.getJobComplete();
        canceled_ = other.getJobCanceled();
    }
    return *this;
}

void JobInfo::setAccountNumber(const std::string& number)
{
    texts_.with([&](Texts& texts) { texts.accountNumber = toWide(number); });
}

} // namespace tavdex
