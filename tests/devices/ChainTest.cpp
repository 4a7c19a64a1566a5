/*
 * Covers what holds a chain of connections together: counted opening and closing, walks by
 * visitors along the links, and subjects that notify observers. A subject runs doUpdate on the
 * thread that notifies, while other threads may attach and detach. Once a transient observer's
 * detach from outside its update returns, no update of it may still run. Journals record the order
 * of the calls.
 */
#include "devices/chain/Subject.h"
#include "devices/chain/Visitor.h"
#include "foundation/Background.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

TEST(ConnectableTest, OpensForItsFirstUserAndClosesAfterItsLast)
{
    struct Node : Connectable
    {
        MOCK_METHOD(Status, doOpen, (), (override));
        MOCK_METHOD(Status, doClose, (), (override));
    };
    // Strict, so a doOpen or doClose without an expectation fails the test. That proves that the
    // second user's open and the first close stay within the count.
    testing::StrictMock<Node> node;

    // The failed open is not counted, so the next one calls doOpen again.
    EXPECT_CALL(node, doOpen).WillOnce(testing::Return(ERROR_GEN_FAILURE)).WillOnce(testing::Return(ERROR_SUCCESS));
    EXPECT_EQ(node.open(), ERROR_GEN_FAILURE);
    EXPECT_EQ(node.open(), ERROR_SUCCESS);
    EXPECT_EQ(node.open(), ERROR_SUCCESS);
    EXPECT_EQ(node.close(), ERROR_SUCCESS);

    // A failing doClose still takes the last user away: the close after it finds nothing open.
    EXPECT_CALL(node, doClose).WillOnce(testing::Return(ERROR_BUSY));
    EXPECT_EQ(node.close(), ERROR_BUSY);

    // A close too many leaves the transport's node alone, and the next open opens it again.
    EXPECT_EQ(node.close(), ERROR_INVALID_HANDLE);
    EXPECT_CALL(node, doOpen).WillOnce(testing::Return(ERROR_SUCCESS));
    EXPECT_EQ(node.open(), ERROR_SUCCESS);
}

TEST(ConnectableTest, TheNullOneIsNeverOpenHoweverOftenItIsClosed)
{
    NullConnectable null;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(null.close(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(null.open(), ERROR_INVALID_HANDLE);
    }
}

TEST(VisitorTest, WalksAwayFromTheEndThatItStartsAt)
{
    struct Protocol : Connectable
    {
        void accept(Visitor& visitor) override { visitor.visitProtocol(this, getLink(0)); }
    } upper, lower;
    Adapter top, bottom;
    // The chain is top, upper, lower, bottom: link 0 leads up and link 1 leads down. The adapters
    // need no links of their own, as the walk ends at them.
    upper.setLink(0, &top);
    upper.setLink(1, &lower);
    lower.setLink(0, &upper);
    lower.setLink(1, &bottom);

    const auto endReached = [](Connectable& from, Connectable& into) {
        struct : Visitor
        {
            // Stays null if the walk runs out before it meets an adapter.
            void visitAdapter(Connectable* node, Connectable*) override { end = node; }
            Connectable* end = nullptr;
        } visitor;
        // Names the neighbour that the walk comes from, so that the first protocol passes it on to
        // the other side.
        visitor.setNode(&from);
        into.accept(visitor);
        EXPECT_EQ(visitor.getStatus(), ERROR_SUCCESS);
        return visitor.end;
    };
    EXPECT_EQ(endReached(top, upper), &bottom);
    EXPECT_EQ(endReached(bottom, lower), &top);

    // There are just the links 0 and 1, and a refused index leaves the chain as it was.
    EXPECT_FALSE(lower.setLink(2, nullptr));
    EXPECT_EQ(endReached(top, upper), &bottom);
    lower.setLink(1, nullptr);
    EXPECT_EQ(endReached(top, upper), nullptr);
}

class SubjectTest : public testing::Test
{
protected:
    /// Notes "NAME TEXT", and then does what the test wants.
    struct Listener : Observer
    {
        Listener(Journal& heard, const char* name, Lifetime lifetime = Lifetime::Transient)
            : Observer(lifetime), heard(heard), name(name)
        {}

        void doUpdate(const std::string& text) override
        {
            heard.add(name, ' ', text);
            then();
        }

        Journal& heard;
        const char* name;
        std::function<void()> then = [] {};
    };

    // Members go in reverse order, so the listeners go before the journal and the subject that
    // they refer to.
    Subject subject;
    Journal heard;
    Listener a{heard, "a"}, b{heard, "b"}, c{heard, "c"};
};

TEST_F(SubjectTest, CallsAnObserverOnceForEachAttachment)
{
    for (Listener* listener : {&a, &b, &a})
        listener->attachTo(&subject);
    c.detachFrom(&subject);
    subject.notify("1");
    // Takes away one attachment, the earlier one: a, b, a becomes b, a, and so "b 2" comes before
    // "a 2".
    a.detachFrom(&subject);
    subject.notify("2");
    subject.notify(7, "of another kind");
    EXPECT_THAT(heard.take(), ElementsAre("a 1", "b 1", "a 1", "b 2", "a 2"));
}

TEST_F(SubjectTest, ADetachFromASubjectThatItDoesNotHoldLeavesThatSubjectAlone)
{
    // A subject that is gone, in memory that is still ours to look at.
    alignas(Subject) std::array<std::byte, sizeof(Subject)> storage;
    // Built in place, so that the bytes can still be examined after the destructor has run.
    auto* gone = new (storage.data()) Subject;
    a.attachTo(gone);
    a.detachFrom(gone);
    gone->~Subject();
    storage.fill(std::byte{0xFF});

    // One observer that was attached once and one that never was. Each must know this from its own
    // records, since a write to the subject would show in the bytes.
    a.detachFrom(gone);
    b.detachFrom(gone);
    EXPECT_TRUE(std::ranges::all_of(storage, [](std::byte each) { return each == std::byte{0xFF}; }));
}

TEST_F(SubjectTest, AnUpdateMayDetachAndAttachAnybody)
{
    // The change counts at once for b, which is not called any more, but c has to wait for the
    // next notification.
    a.then = [&] {
        a.detachFrom(&subject);
        b.detachFrom(&subject);
        c.attachTo(&subject);
    };
    a.attachTo(&subject);
    b.attachTo(&subject);
    subject.notify("1");
    subject.notify("2");
    EXPECT_THAT(heard.take(), ElementsAre("a 1", "c 2"));
}

TEST_F(SubjectTest, AnUpdateThatThrowsEndsTheNotificationAndHoldsUpNoDetach)
{
    a.then = [] { throw 1; };
    a.attachTo(&subject);
    b.attachTo(&subject);
    // On a thread of its own, because a detach on the updating thread does not wait. If the throw
    // left the update marked as running, the detach below would hang.
    Background([&] { subject.notify("1"); }).join();
    a.detachFrom(&subject);
    subject.notify("2");
    EXPECT_THAT(heard.take(), ElementsAre("a 1", "b 2"));
}

TEST_F(SubjectTest, ADetachWaitsForAnUpdateUnderWayAlsoOneThatHasDetachedItself)
{
    for (const bool detachesItself : {false, true}) {
        Event detached(true, false);
        a.then = [&] {
            if (detachesItself)
                a.detachFrom(&subject);
            heard.add("running");
            // A detach that does not wait is through long before this has passed.
            heard.add(detached.wait(200) ? "overtaken" : "ended");
        };
        a.attachTo(&subject);

        Background transport([&] { subject.notify("1"); });
        ASSERT_TRUE(heard.waitFor("running"));
        a.detachFrom(&subject);
        detached.set();
        // "ended" means that the 200 ms ran out with the event still unset, so the detach had not
        // returned before the update was over.
        EXPECT_THAT(heard.take(), ElementsAre("a 1", "running", "ended"));
    }
}

TEST_F(SubjectTest, ALongLivedObserverMayDetachUnderALockThatItsUpdateWaitsFor)
{
    CriticalSection lock;
    // The detach of a long-lived observer does not wait. A transient one would hang here: the
    // detach would wait for the update, and the update for the lock that this thread holds.
    Listener alerts(heard, "alerts", Observer::Lifetime::LongLived);
    alerts.then = [&] { const CriticalSection::Lock held(lock); };
    alerts.attachTo(&subject);

    lock.enter();
    Background transport([&] {
        subject.notify("1");
        subject.notify("2");
    });
    EXPECT_TRUE(heard.waitFor("alerts 1"));
    alerts.detachFrom(&subject);
    lock.leave();
    // The first update may still be running after the detach, so the listener and the lock must
    // stay until the thread has ended.
    transport.join();
    EXPECT_THAT(heard.take(), ElementsAre("alerts 1"));
}

TEST_F(SubjectTest, ObserversComeAndGoUnderAFloodFromSeveralThreads)
{
    struct Waiter : Observer
    {
        void doUpdate(const std::string&) override
        {
            // May run in an update from either subject. It then goes on to use its own memory, so
            // the owner's detach must wait even though the observer has detached itself.
            detachFrom(first);
            updates.with([](std::vector<int>& all) { all.push_back(0); });
        }

        Subject* first = nullptr;
        Guarded<std::vector<int>> updates;
    };

    Subject another;
    std::atomic<bool> done = false;
    const auto flood = [&] {
        while (!done) {
            subject.notify("");
            another.notify("");
        }
    };
    Background one(flood), two(flood);

    // Freed memory is overwritten here, so an update that comes too late crashes.
    for (int round = 0; round < 300; ++round) {
        const auto waiter = std::make_unique<Waiter>();
        // Must be set before the first attachment, as an update may come at once.
        waiter->first = &subject;
        // Both attachments are declared after the waiter, so they end before it is freed.
        const Attachment toFirst(*waiter, subject);
        const Attachment toSecond(*waiter, another);
        // Most rounds may be over before a thread gets to notify, so every tenth waits for at
        // least one update.
        if (round % 10 == 0) {
            while (waiter->updates.get().empty())
                SwitchToThread();
        }
    }
    done = true;
}

} // namespace
} // namespace tavdex::test
