#include "api/callbacks/OpenedHids.h"

#include "api/system/System.h"
#include "foundation/errors/Exception.h"

#include <algorithm>
#include <utility>

namespace tavdex {

bool OpenedHids::open(DeviceHandle handle)
{
    if (System::nyxOpenHid(clientId_, handle) != ERROR_SUCCESS)
        return false;
    opens_.push_back(handle);
    return true;
}

bool OpenedHids::contains(DeviceHandle handle) const
{
    return std::ranges::find(opens_, handle) != opens_.end();
}

std::vector<DeviceHandle> OpenedHids::getHandles() const
{
    std::vector<DeviceHandle> handles;
    for (const DeviceHandle handle : opens_) {
        if (std::ranges::find(handles, handle) == handles.end())
            handles.push_back(handle);
    }
    return handles;
}

void OpenedHids::closeAll() noexcept
{
    for (const DeviceHandle handle : std::exchange(opens_, {})) {
        if (handle != 0)
            ignoreFailure([&] { System::nyxCloseHid(clientId_, handle); });
    }
}

} // namespace tavdex
