#include "devices/DeliveryGate.h"

#include "foundation/errors/Exception.h"

#include <algorithm>
#include <optional>

namespace tavdex {

DeliveryGate::Delivery::Delivery(DeliveryGate& gate, DeviceHandle sender)
    : gate_(gate), entered_(gate.lock_.enterOrGiveWay(sender))
{
    noteOvertaking();
}

DeliveryGate::Delivery::Delivery(DeliveryGate& gate, DeviceHandle sender, const Delivery& outer)
    : gate_(gate), entered_(outer.entered_ ? gate.lock_.enterOrGiveWay(sender) : gate.lock_.tryEnter())
{
    noteOvertaking();
}

void DeliveryGate::Delivery::noteOvertaking()
{
    if (!entered_) {
        const CriticalSection::Lock lock(gate_.overtakersLock_);
        gate_.overtakers_.push_back(GetCurrentThreadId());
    }
}

DeliveryGate::Delivery::~Delivery()
{
    if (entered_) {
        gate_.lock_.leave();
    } else {
        const CriticalSection::Lock lock(gate_.overtakersLock_);
        auto& overtakers = gate_.overtakers_;
        overtakers.erase(std::ranges::find(overtakers, GetCurrentThreadId()));
        gate_.overtakerLeft_.wakeAll();
    }
}

DeliveryGate::Change::Change(DeliveryGate& gate) : gate_(gate), entered_(!CallbackScope::isActive())
{
    if (entered_)
        gate_.lock_.enter();
}

DeliveryGate::Change::~Change()
{
    if (!entered_)
        return;
    gate_.lock_.leave();

    const CriticalSection::Lock lock(gate_.overtakersLock_);
    while (!gate_.overtakers_.empty()) {
        // Told as a wait for that thread, so that a callback there which needs a lock of this one gives way at once.
        std::optional<OperationLock::ThreadWait> awaiting;
        ignoreFailure([&] { awaiting.emplace(gate_.overtakers_.front()); });
        gate_.overtakerLeft_.wait(gate_.overtakersLock_);
    }
}

} // namespace tavdex
