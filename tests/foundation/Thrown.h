#pragma once

#include "foundation/errors/Exception.h"

#include <string>
#include <utility>

namespace tavdex::test {

using Failure = std::pair<std::string, Status>;

/// The message and code of the `Win32Exception` that `body` throws.
template <class Body>
Failure thrownBy(Body body)
{
    try {
        body();
    } catch (const Win32Exception& exception) {
        return {exception.getMessage(), exception.getCode()};
    }
    return {"(nothing was thrown)", status::Success};
}

} // namespace tavdex::test
