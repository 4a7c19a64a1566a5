#pragma once

#include "devices/Registrations.h"
#include "foundation/Data.h"
#include "foundation/sync/CallbackScope.h"

namespace tavdex {

inline void callScannerClient(const ClientRegistration& client, DeviceHandle handle, const Data& data)
{
    constexpr std::uint32_t kReserved = 0;
    callClient(client.getCallback<NyxScannerDataCallback>(), client.getClientId(), kReserved, handle, client.getMask(),
               data.getData(), data.getSize());
}

} // namespace tavdex
