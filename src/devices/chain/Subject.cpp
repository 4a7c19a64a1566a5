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
bool Subject::beginUpdate(const Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    if (!holds(observers_, observer))
        return false;
    underWay_.push_back({observer, GetCurrentThreadId()});
    return true;
}

void Subject::endUpdate(const Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    eraseFirst(underWay_, {observer, GetCurrentThreadId()});
    updateEnded_.wakeAll();
}

void Subject::waitForUpdates(const Observer* observer)
{
    const CriticalSection::Lock lock(lock_);
    const auto isUnderWay = [&] { return std::ranges::count(underWay_, observer, &Update::observer) != 0; };
    if (!isUnderWay() || observer->lifetime_ == Observer::Lifetime::LongLived ||
        holds(underWay_, Update{observer, GetCurrentThreadId()}))
        return;

    while (isUnderWay() && !holds(observers_, observer))
        updateEnded_.wait(lock_);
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
        if (subject)
            subject->waitForUpdates(this);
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
