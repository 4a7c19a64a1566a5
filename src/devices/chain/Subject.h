#pragma once

#include "devices/chain/Notification.h"
#include "foundation/sync/CriticalSection.h"

#include <string>
#include <vector>

namespace tavdex {

class Observer;

/// Tells its observers of events, on the notifying thread and with no lock held. Any thread may attach or detach at any
/// time, also from inside an update. An update that throws ends that notification quietly.
///
/// Once `detach` has returned, the observer may be destroyed: no further update reaches it, and those under way on
/// other threads have ended. Two cases do not wait for the latter: a detach from inside the observer's own update, and
/// that of a long-lived observer.
///
/// The order of the virtual operations of both classes is part of the plug-in interface.
class Subject : NonCopyable
{
public:
    virtual ~Subject() = default;
    /// An observer that is attached twice is called twice.
    virtual void attach(Observer* observer);
    virtual void detach(Observer* observer);
    virtual void notify(Notification& notification);
    virtual void notify(std::uint32_t id, const std::string& text);
    virtual void notify(std::uint32_t id, Data& data);
    virtual void notify(const std::string& text);
    virtual void notify(Data& data);

private:
    template <class... Arguments>
    void notifyAll(Arguments&... arguments);
    bool beginUpdate(Observer* observer);
    void endUpdate(Observer* observer);
    void waitForUpdates(const Observer* observer);

    std::vector<Observer*> observers_;
    CriticalSection lock_;
    Condition updateEnded_;
};

/// Receives the events of the subjects that it attached to. Its owner detaches it before destroying it.
class Observer : NonCopyable
{
public:
    enum class Lifetime {
        /// May be destroyed right after its detach, which therefore waits for updates under way.
        Transient,
        /// Outlives every notification of its subjects. Its detach waits for nobody, and so may be called under a lock
        /// that its updates take.
        LongLived,
    };

    explicit Observer(Lifetime lifetime = Lifetime::Transient) : lifetime_(lifetime) {}

    virtual ~Observer() = default;
    virtual void doUpdate(std::uint32_t /*id*/, const std::string& /*text*/) {}
    virtual void doUpdate(std::uint32_t /*id*/, Data& /*data*/) {}
    virtual void doUpdate(Notification& /*notification*/) {}
    virtual void doUpdate(const std::string& /*text*/) {}
    virtual void doUpdate(Data& /*data*/) {}

    void attachTo(Subject* subject);
    /// Touches no subject that it is not attached to, so that one may be gone.
    void detachFrom(Subject* subject);

private:
    friend class Subject;

    /// An update under way, kept here rather than in the subject, so that waiting for it needs no subject.
    struct Update
    {
        const Subject* subject;
        DWORD thread;

        bool operator==(const Update&) const = default;
    };

    // Called by the subject under its own lock.
    void beginUpdate(const Subject* subject);
    void endUpdate(const Subject* subject);

    bool isUpdatedBy(const Subject* subject) const;
    /// Whether a detach from `subject` has to wait for updates on other threads before the observer may go.
    bool mustAwaitUpdatesOf(const Subject* subject) const;

    Guarded<std::vector<Subject*>> subjects_;
    Lifetime lifetime_;
    /// Innermost: nothing is taken while it is held.
    mutable CriticalSection updatesLock_;
    std::vector<Update> underWay_;
    Condition updateEnded_;
};

/// Keeps an observer attached for its scope, unless the observer detaches itself before.
class Attachment : NonCopyable
{
public:
    Attachment(Observer& observer, Subject& subject) : observer_(observer), subject_(subject)
    {
        observer_.attachTo(&subject_);
    }

    ~Attachment() { observer_.detachFrom(&subject_); }

private:
    Observer& observer_;
    Subject& subject_;
};

} // namespace tavdex
