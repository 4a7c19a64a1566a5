#pragma once

#include "devices/Device.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/ServiceScope.h"

#include <type_traits>

namespace tavdex {

/// The frame of every operation that a transport calls on a device.
///
/// An event that arrives during or after the tear-down is dropped. The device lives until `body` returns, also when a
/// client's callback closes it. No exception reaches the plug-in.
template <class Body>
Status fromTransport(Device& device, Body&& body) noexcept
{
    const ServiceScope services;
    if (!services)
        return ERROR_INVALID_FUNCTION;

    const std::shared_ptr<Device> keepAlive = device.weak_from_this().lock();
    return statusOf([&]() -> Status {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return ERROR_SUCCESS;
        } else {
            return body();
        }
    });
}

} // namespace tavdex
