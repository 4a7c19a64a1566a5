#pragma once

#include "foundation/Types.h"

#include <vector>

namespace tavdex {

/// The HIDs that a background thread holds open, under a client id of its own. One thread uses it at a time.
class OpenedHids : NonCopyable
{
public:
    explicit OpenedHids(ClientId clientId) : clientId_(clientId) {}

    /// True when it succeeded. Also a HID that is open already is opened once more.
    bool open(DeviceHandle handle);
    bool isEmpty() const { return opens_.empty(); }
    bool contains(DeviceHandle handle) const;
    /// Each once, in the order opened.
    std::vector<DeviceHandle> getHandles() const;
    /// Closes each as often as it was opened, whatever it answers.
    void closeAll() noexcept;

private:
    ClientId clientId_;
    std::vector<DeviceHandle> opens_;
};

} // namespace tavdex
