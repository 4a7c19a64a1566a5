#include "devices/DeliveryGate.h"

namespace tavdex {

DeliveryGate::Delivery::Delivery(DeliveryGate& gate, DeviceHandle sender)
    : gate_(gate), entered_(gate.lock_.enterOrGiveWay(sender))
{
    if (!entered_) {
        const CriticalSection::Lock lock(gate_.overtakersLock_);
        ++gate_.overtakers_;
    }
}

DeliveryGate::Delivery::~Delivery()
{
    if (entered_) {
        gate_.lock_.leave();
    } else {
        const CriticalSection::Lock lock(gate_.overtakersLock_);
        --gate_.overtakers_;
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
    while (gate_.overtakers_ != 0)
        gate_.overtakerLeft_.wait(gate_.overtakersLock_);
}

} // namespace tavdex
