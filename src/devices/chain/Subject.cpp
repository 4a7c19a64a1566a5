#include "devices/chain/Subject.h"

#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"

#include <algorithm>

namespace tavdex {
namespace {

template <class Item, class Wanted>
bool holds(const std::vector<Item>& items, const Wanted& wanted)
{
    return std::ranges::find(items, wanted) != items.end();
}

template <class Item>
void eraseFirst(std::vector<Item>& items, const Item& item)
{
    if (const auto found = std::ranges::find(items, item); found != items.end())
        items.erase(found);
}

} // namespace

void Subject::attach(Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    observers_.push_back(observer);
}

void Subject::detach(Observer* observer)
{
    {
        const CriticalSection::Lock lock(lock_);
        eraseFirst(observers_, observer);
    }
    waitForUpdates(observer);
}

template <class... Arguments>
void Subject::notifyAll(Arguments&... arguments)
{
    ignoreFailure([&] {
        std::vector<Observer*> observers;
        {
            const CriticalSection::Lock lock(lock_);
            observers = observers_;
        }
        for (Observer* observer : observers) {
            if (!beginUpdate(observer))
                continue;
            const ScopeExit end([&] { endUpdate(observer); });
            observer->doUpdate(arguments...);
        }
    });
}

void Subject::notify(Notification& notification)
{
    notifyAll(notification);
}

void Subject::notify(std::uint32_t id, const std::string& text)
{
    notifyAll(id, text);
}

void Subject::notify(std::uint32_t id, Data& data)
{
    notifyAll(id, data);
}

void Subject::notify(const std::string& text)
{
    notifyAll(text);
}

void Subject::notify(Data& data)
{
    notifyAll(data);
}

/// False for an observer that has been detached since the notification began.
bool Subject::beginUpdate(Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    if (!holds(observers_, observer))
        return false;
    observer->beginUpdate(this);
    return true;
}

void Subject::endUpdate(Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    observer->endUpdate(this);
    updateEnded_.wakeAll();
}

void Subject::waitForUpdates(const Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    if (!observer->mustAwaitUpdatesOf(this))
        return;
    while (observer->isUpdatedBy(this) && !holds(observers_, observer))
        updateEnded_.wait(lock_);
}

void Observer::beginUpdate(const Subject* subject)
{
    const CriticalSection::Lock lock(updatesLock_);
    underWay_.push_back({subject, GetCurrentThreadId()});
}

void Observer::endUpdate(const Subject* subject)
{
    const CriticalSection::Lock lock(updatesLock_);
    eraseFirst(underWay_, {subject, GetCurrentThreadId()});
    updateEnded_.wakeAll();
}

bool Observer::isUpdatedBy(const Subject* subject) const
{
    const CriticalSection::Lock lock(updatesLock_);
    return std::ranges::count(underWay_, subject, &Update::subject) != 0;
}

bool Observer::mustAwaitUpdatesOf(const Subject* subject) const
{
    // Not from inside one of its own updates: the observer lives at least as long as that, and is detached again
    // before it goes.
    const CriticalSection::Lock lock(updatesLock_);
    return lifetime_ == Lifetime::Transient && isUpdatedBy(subject) &&
           !holds(underWay_, Update{subject, GetCurrentThreadId()});
}

void Observer::attachTo(Subject* subject)
{
    // Under one lock, or an update that detaches at once might not find the subject in the list yet.
    subjects_.with([&](auto& subjects) {
        subjects.reserve(subjects.size() + 1);
        subject->attach(this);
        subjects.push_back(subject);
    });
}

void Observer::detachFrom(Subject* subject)
{
    if (!subjects_.with([&](const auto& subjects) { return holds(subjects, subject); })) {
        // The update in which the observer detached itself may still be running.
        const CriticalSection::Lock lock(updatesLock_);
        if (mustAwaitUpdatesOf(subject)) {
            while (isUpdatedBy(subject))
                updateEnded_.wait(updatesLock_);
        }
        return;
    }

    try {
        subject->detach(this);
    } catch (const Win32Exception&) {
        return;
    }
    subjects_.with([&](auto& subjects) { eraseFirst(subjects, subject); });
}

} // namespace tavdex
