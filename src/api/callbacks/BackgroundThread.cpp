#include "api/callbacks/BackgroundThread.h"

#include "foundation/log/Log.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/system/Clock.h"

namespace tavdex {

BackgroundThread::~BackgroundThread()
{
    ignoreFailure([&] { stop(); });
}

void BackgroundThread::requestStop()
{
    stopping_ = true;
    wake_.set();
}

void BackgroundThread::stop()
{
    requestStop();
    thread_.wait(INFINITE);
}

bool BackgroundThread::runPass(const std::function<void()>& pass) const
{
    const ServiceScope services;
    if (!services || stopping_)
        return false;
    pass();
    return true;
}

bool BackgroundThread::pause(Milliseconds duration)
{
    Clock::wait(wake_, duration);
    return !stopping_;
}

void BackgroundThread::repeat(const char* name, Milliseconds interval, const std::function<void()>& pass)
{
    while (runPass([&] { logFailureOf(name, pass); }) && pause(interval)) {
    }
}

Status BackgroundThread::run()
{
    body_();
    return ERROR_SUCCESS;
}

void logFailureOf(const char* name, const std::function<void()>& step) noexcept
{
    const Status status = statusOf([&] {
        step();
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        logDetail(name, " exception=", status);
}

} // namespace tavdex
