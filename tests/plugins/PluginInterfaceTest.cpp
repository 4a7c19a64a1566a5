// What plug-ins that are already built rely on.

#include "devices/chain/Discoverer.h"
#include "devices/chain/Visitor.h"
#include "devices/hid/Hid.h"
#include "devices/kinds/CardReader.h"
#include "devices/kinds/Printer.h"
#include "devices/kinds/Scanner.h"
#include "foundation/text/Text.h"
#include "plugins/HostIdentity.h"
#include "plugins/commands/CommandManager.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <numeric>

namespace tavdex::test {
namespace {

using Text = const std::string&;

/// A pointer to a virtual member holds its offset in the table, plus 1. The destructor, slot 0, takes two entries.
template <class Member>
std::size_t slotOf(Member member)
{
    // The first of the two words holds the offset plus 1. In a 64-bit build the entry behind the
    // destructor's two has offset 16, so the word is 17; 17 / 8 is 2, the division dropping the
    // extra 1, and 2 - 1 gives slot 1. The second word, the adjustment of the object pointer,
    // plays no part.
    return std::bit_cast<std::array<std::size_t, 2>>(member)[0] / sizeof(void*) - 1;
}

// Succeeds when the members lie in consecutive slots from `first` on, in the order given. A
// virtual function that is added, removed or moved among them shifts the slots behind it, and a
// plug-in that is already built would then call the wrong function. On failure the slots actually
// found are printed.
template <class... Members>
testing::AssertionResult fillSlotsFrom(std::size_t first, Members... members)
{
    const std::vector<std::size_t> slots = {slotOf(members)...};
    std::vector<std::size_t> expected(slots.size());
    std::iota(expected.begin(), expected.end(), first);
    return testing::AssertionResult(slots == expected) << testing::PrintToString(slots);
}

/// Picks an overload.
template <class... Parameters, class Result, class Class>
auto taking(Result (Class::*member)(Parameters...))
{
    // The caller names the parameter types, and the result and the class are deduced from the one
    // overload that fits.
    return member;
}

// The members are listed in the order of the table, so a failure here calls for restoring the
// declaration order in the class, not for changing the list.
TEST(SlotOrder, OfTheChain)
{
    using C = Connectable;
    EXPECT_TRUE(fillSlotsFrom(1, &C::getLink, &C::setLink, taking<Notification&>(&C::doAccept),
                              taking<Data&>(&C::doAccept), &C::accept, &C::forwardToLink0, &C::forwardToLink1,
                              &C::write, &C::doOpen, &C::doClose, &C::doSetName, &C::doGetName, &C::setId, &C::getId));
    using V = Visitor;
    EXPECT_TRUE(fillSlotsFrom(1, &V::visitProtocol, &V::visitNode2, &V::visitNode3, &V::visitNode4, &V::visitAdapter,
                              &V::visitNode6, &V::visitNode7, &V::visitDevice, &V::setNode, &V::setData, &V::getData,
                              &V::getNode, &V::getStatus, &V::setResult, &V::getResult));
    EXPECT_TRUE(fillSlotsFrom(1, &ConnectionManager::getConnection, &ConnectionManager::releaseConnection));
    EXPECT_TRUE(fillSlotsFrom(1, &VisitorManager::getVisitor, &VisitorManager::releaseVisitor));
}

TEST(SlotOrder, OfSubjectsAndObservers)
{
    using D = Discoverer;
    using Id = std::uint32_t;
    EXPECT_TRUE(fillSlotsFrom(1, &D::attach, &D::detach, taking<Notification&>(&D::notify),
                              taking<Id, Text>(&D::notify), taking<Id, Data&>(&D::notify), taking<Text>(&D::notify),
                              taking<Data&>(&D::notify), &D::discover, &D::discoverSpecific, &D::getDiscoveryDefaults,
                              &D::setDiscoveryDefaults, &D::cancelDiscovery));
    using O = Observer;
    // The overloads stand in another order than those of Discoverer::notify(): here Notification
    // comes third, there it comes first.
    EXPECT_TRUE(fillSlotsFrom(1, taking<Id, Text>(&O::doUpdate), taking<Id, Data&>(&O::doUpdate),
                              taking<Notification&>(&O::doUpdate), taking<Text>(&O::doUpdate),
                              taking<Data&>(&O::doUpdate)));
}

TEST(SlotOrder, OfTheDevices)
{
    using D = Device;
    // Connectable fills slots 1 to 14, so Device starts at 15. Its 13 functions end at 27, which
    // is why the kinds of device below start at 28. One more virtual function in Connectable would
    // move all of them.
    EXPECT_TRUE(fillSlotsFrom(15, &D::getHandle, &D::doGetProperties, &D::doSetByteArray, &D::doSetLong,
                              &D::doSetString, &D::setProperties, &D::save, &D::persist, &D::doOnConnectionLost,
                              &D::doOnConfigurationChange, &D::doExchangeBidi, &D::doAcceptReport,
                              &D::doAcceptAsyncData));
    using P = Printer;
    EXPECT_TRUE(fillSlotsFrom(28, &P::doStartJob, &P::doPrint, &P::doEndJob, &P::doCancelPrint, &P::doGetCache,
                              &P::doRegisterForAlerts, &P::doUnregisterForAlerts, &P::doRegisterForNotifications,
                              &P::doUnregisterForNotifications, &P::doGetConnection, &P::doReleaseConnection,
                              &P::doGetCurrentState, &P::doPersistConnection, &P::doGetJobString,
                              taking<Notification&>(&P::notify), &P::doSetJobString));
    using S = Scanner;
    EXPECT_TRUE(fillSlotsFrom(28, &S::persistConnection, &S::releaseConnection, &S::doStartJob, &S::doEndJob,
                              &S::doCancelJob, &S::doExchangeData, &S::doRegisterForAsyncData,
                              &S::doUnregisterForAsyncData, &S::doSetJobString, &S::doGetJobString, &S::doGetConnection,
                              &S::doReleaseConnection, &S::doPersistConnection, &S::doGetCurrentState));
    using R = CardReader;
    EXPECT_TRUE(fillSlotsFrom(28, &R::doRegisterHost, &R::doUnregisterHost, &R::doGetConnection,
                              &R::doReleaseConnection, &R::doPersistConnection));
    EXPECT_TRUE(fillSlotsFrom(28, &Hid::doGetCurrentState, &Hid::doSetCurrentState, &Hid::doGetConnection,
                              &Hid::doReleaseConnection, &Hid::doPersistConnection, &Hid::doRegisterForReports,
                              &Hid::doUnregisterForReports));
}

TEST(SlotOrder, OfTheCommands)
{
    using C = Command;
    EXPECT_TRUE(fillSlotsFrom(
        1, &C::getSize, &C::getData, &C::consume, &C::setStatus, &C::setCount, &C::getCount, &C::getStatus,
        taking<const std::uint8_t*, std::uint32_t>(&C::append), taking<const Data&>(&C::append), &C::clear,
        &C::overwriteTail, &C::operator==, &C::operator!=, &C::create, &C::expectsResponse, &C::parse, &C::build,
        &C::isReply, &C::isKnown, &C::isExchangeAllowed, &C::isRejected, &C::isAlert, &C::isComplete, &C::reset));
    using M = CommandManager;
    // The cast picks the overload without parameters. An empty list for taking() would not do,
    // because its parameter pack would still be open to deduction and other overloads could fit.
    EXPECT_TRUE(fillSlotsFrom(1, &M::registerCommand, &M::createNullCommand, &M::getCommand, &M::getCommands,
                              &M::releaseCommand, static_cast<void (M::*)()>(&M::deleteAll)));
}

TEST(CommandManagerTest, MakesACommandFromTheFirstPrototypeOfItsName)
{
    // Each prototype starts its commands with its own mark, so the bytes of a command tell which
    // prototype made it and what the properties added.
    struct Prototype : Command
    {
        Prototype(const char* name, const std::string& mark) : Command(Data(mark)) { setName(name); }

        Command* create(Text properties) override
        {
            // The cast copies just the bytes of the prototype into a plain Command. The caller
            // owns the new object.
            auto* command = new Command(static_cast<const Data&>(*this));
            command->append(Command(properties));
            return command;
        }
    } first("lock", "first"), second("lock", "second"), raw(CommandManager::kRawData, "raw ");
    // Declared after the prototypes, which live on the stack, so that it is destroyed before the
    // objects it was given.
    CommandManager manager;
    // Takes ownership of the command and copies its text, because the command is gone when the
    // lambda returns.
    const auto made = [&](Text properties) {
        return std::string(asText(std::unique_ptr<Command>(manager.getCommand(properties))->bytes()));
    };

    manager.registerCommand(&first);
    manager.registerCommand(&second);
    EXPECT_EQ(made("<CommandName>lock</CommandName>"), "first");
    // Data without a name asks for the raw prototype. None is registered yet, so an empty command
    // comes back.
    EXPECT_EQ(made("<Data>4142</Data>"), "");

    manager.registerCommand(&raw);
    // The hexadecimal digits 41 and 42 are the letters A and B, added behind the mark.
    EXPECT_EQ(made("<Data>4142</Data>"), "raw AB");
    // Names are compared with regard to case, and an unknown name does not fall back to the raw
    // prototype even when there is data.
    EXPECT_EQ(made("<CommandName>Lock</CommandName><Data>4142</Data>"), "");
    EXPECT_EQ(made(""), "");
}

/// Answers with the address "host42", if it has a library and that has the export.
struct AskingSource : AdapterAddressSource
{
    explicit AskingSource(const char* libraryName) : AdapterAddressSource(libraryName, ask) {}

    static bool ask(const Library& library, Data& address)
    {
        // The result is not needed. The call has to leave ask() by throwing when the export is
        // missing, because nothing else here keeps the address from being added.
        library.getProcAddress<void()>("Netbios");
        address.append(Data(std::string("host42")));
        return true;
    }
};

TEST(HostIdentityTest, AnswersSixBytesOrNothing)
{
    const auto sizeFrom = [](const AdapterAddressSource& source) {
        // Starts with three bytes of old content, so the sizes 6 and 0 also show that it is
        // cleared on success and on failure.
        Data address(3);
        const bool found = source.getAdapterAddress(address);
        EXPECT_EQ(found, address.getSize() != 0);
        return address.getSize();
    };

    // The three cases are a library with the export, one without it and one that cannot be loaded.
    EXPECT_EQ(sizeFrom(AskingSource("NetApi32")), 6);
    EXPECT_EQ(sizeFrom(AskingSource("kernel32")), 0);
    EXPECT_EQ(sizeFrom(AskingSource("no such library")), 0);
    // Which of the two depends on the host's adapters.
    EXPECT_THAT(sizeFrom(NetBiosLibrary::getInstance()), testing::AnyOf(0u, 6u));
    EXPECT_THAT(sizeFrom(IpHelperLibrary::getInstance()), testing::AnyOf(0u, 6u));
}

} // namespace
} // namespace tavdex::test
