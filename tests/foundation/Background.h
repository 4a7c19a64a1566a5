#pragma once

#include "foundation/sync/Thread.h"

#include <functional>

namespace tavdex::test {

/// Runs a function on a thread of its own, and waits for it at the end of the scope.
class Background : private Runnable
{
public:
    explicit Background(std::function<void()> body) : body_(std::move(body)) { thread_.start(); }

    /// Waits for the end, and answers the code of the exception that ended the function, if one did.
    Status join()
    {
        Status code = ERROR_SUCCESS;
        thread_.wait(INFINITE);
        thread_.getExitCode(code);
        return code;
    }

private:
    Status run() override
    {
        body_();
        return ERROR_SUCCESS;
    }

    std::function<void()> body_;
    Thread thread_{*this};
};

} // namespace tavdex::test
