// The simulator itself, driven the way the library drives its plug-ins. Every other test trusts what is shown here.

#include "foundation/text/Properties.h"
#include "plugins/interpreters/Interpreters.h"
#include "plugins/transports/Transports.h"
#include "support/Footprint.h"
#include "support/FoundationFixture.h"
#include "support/Journal.h"
#include "support/Simulator.h"
#include "tasks/BidiTask.h"

#include <future>

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A device of no family, which notes what comes up.
class BareDevice : public Device
{
public:
    explicit BareDevice(const std::string& properties)
    {
        setProperties(properties);
        setBidiAllowedFlag(true);
    }

    using Device::doAccept;

    void doAccept(Data& data) override
    {
        notify(data);
        if (onData)
            onData(std::string(asText(data.bytes())));
    }

    Connectable* getConnection(const std::string& name) { return getTransportConnection(name); }
    void releaseConnection(Connectable* connection) { releaseTransportConnection(connection); }

    Status open(const char* name) { return BorrowedConnection(*this, name)->open(); }
    Status close(const char* name) { return BorrowedConnection(*this, name)->close(); }
    Status visit(const char* name)
    {
        return BorrowedVisitor(*this, name).sendThrough(*BorrowedConnection(*this, "bidi"));
    }

    Status run(const std::string& command, Data& reply)
    {
        return BidiTask(*this, *BorrowedConnection(*this, "bidi"), command, reply).doExecute();
    }

    /// The reply, or the status of a failure.
    std::string ask(const std::string& request)
    {
        Data reply;
        const Status status = run(describeRawCommand(asBytes(request)), reply);
        return status == ERROR_SUCCESS ? std::string(asText(reply.bytes())) : compose("status ", status);
    }

    Status print(const std::string& block)
    {
        Data data(block);
        BorrowedConnection(*this, "print")->write(data);
        return data.getStatus();
    }

    std::function<void(const std::string&)> onData;
};

class SimulatorTest : public FoundationFixture
{
protected:
    SimulatorTest() { Interpreters::createInstance(makeXmlElement("Prefix", "tvdx")); }

    ~SimulatorTest() override
    {
        EXPECT_EQ(simulator.borrowed(), 0);
        Transports::destroyInstance();
        Interpreters::destroyInstance();
    }

    std::shared_ptr<BareDevice> connect(DeviceHandle handle, const char* connection = "bidi")
    {
        auto device = std::make_shared<BareDevice>(simulator[handle].properties());
        EXPECT_EQ(device->open(connection), ERROR_SUCCESS);
        return device;
    }

    Simulator simulator;
    Journal arrived;
};

TEST_F(SimulatorTest, DiscoveryReportsWhatIsPluggedInAndCanBeCanceled)
{
    struct Finder : Observer
    {
        void doUpdate(const std::string& text) override
        {
            found.push_back(parseDecimal(*findXmlElement(text, "Handle")));
        }
        std::vector<DeviceHandle> found;
    } finder;
    Discoverer& usb = *Transports::getInstance().getDiscoverer(NYX_TRANSPORT_USB1);
    const Attachment listening(finder, usb);

    simulator[kHid].unplug();
    EXPECT_EQ(usb.discover(""), ERROR_SUCCESS);
    EXPECT_EQ(usb.discoverSpecific(simulator[kHid].properties()), ERROR_NOT_FOUND);
    EXPECT_THAT(finder.found, ElementsAre(kAioPrinter, kEscScanner, kCardReader, kPlainLaser));

    simulator.usb().hold("discover");
    auto discovery = std::async(std::launch::async, [&] { return usb.discover("slowly"); });
    ASSERT_TRUE(simulator.usb().waitFor("discover slowly"));
    usb.cancelDiscovery("");
    EXPECT_EQ(discovery.get(), ERROR_CANCELLED);
}

TEST_F(SimulatorTest, NamedCommandsArriveWithTheirArgumentsAndTheirRepliesParse)
{
    const auto printer = connect(kAioPrinter);
    const auto parsed = [&](const char* name, const std::string& arguments = {}) {
        const std::string description = describeCommand(interpreter::Npa, name) + arguments;
        Data reply;
        BorrowedCommand command(description);
        Status status = printer->run(description, reply);
        status = status != ERROR_SUCCESS ? status : command->parse(reply);
        return status == ERROR_SUCCESS ? command->getProperties() : compose("status ", status);
    };

    EXPECT_EQ(parsed("aioLock"), "<AioLocked>1</AioLocked>");
    EXPECT_EQ(parsed("startJob"), "<JobId>1</JobId>");
    EXPECT_EQ(parsed("endJob", "<JobId>1</JobId>"), "");
    EXPECT_EQ(printer->ask(bytesOf({0xA5, 0, 8, 0x50, 5, 2, 0, 0, 0, 0, 1})).size(), 26u);
    EXPECT_EQ(printer->ask(npa::queryAll()), npa::cacheReply());
    EXPECT_THAT(simulator[kAioPrinter].take(),
                ElementsAre("open bidi", "aioLock", "startJob", "endJob JobId=1", "queryJobsCompleted", "queryAll"));

    simulator[kAioPrinter].reject("startJob");
    simulator[kAioPrinter].answer("startJob", "garbage");
    EXPECT_EQ(parsed("startJob"), "status 22");
    EXPECT_EQ(parsed("startJob"), "status 13");
    EXPECT_EQ(parsed("startJob"), "<JobId>2</JobId>");
}

TEST_F(SimulatorTest, RulesApplyInTurnAndALateReplyWaitsForItsRelease)
{
    const auto reader = connect(kCardReader);
    const SimulatedDevice device = simulator[kCardReader];
    device.pass("raw");
    device.fail(kAnyExchange, ERROR_GEN_FAILURE, 2);
    device.reject("raw");
    device.answerRaw("raw hello", "wrong");
    device.ignore("raw");
    device.answerLate("raw");
    for (const char* expected :
         {"re:hello", "status 31", "status 31", "status 22", "wrong", "status 1460", "status 1460"})
        EXPECT_EQ(reader->ask("hello"), expected);

    reader->onData = [&](const std::string& bytes) { arrived.add(bytes); };
    device.release();
    EXPECT_THAT(arrived.take(), ElementsAre("re:hello"));

    device.hold("raw");
    reader->setTempBidiTimeout(kLongEnough);
    auto exchange = std::async(std::launch::async, [&] { return reader->ask("wait"); });
    ASSERT_TRUE(device.waitFor("raw wait"));
    EXPECT_EQ(device.last("raw").timeout, kLongEnough);
    EXPECT_THAT(arrived.take(), IsEmpty());
    device.release();
    EXPECT_EQ(exchange.get(), "re:wait");
}

TEST_F(SimulatorTest, AJobHoldsTheBlocksThatWentThroughAndNoCancelFiller)
{
    const auto printer = connect(kAioPrinter, "print");
    const SimulatedDevice device = simulator[kAioPrinter];
    printer->onData = [&](const std::string& bytes) { arrived.add(bytes); };

    EXPECT_EQ(printer->print("one,"), ERROR_SUCCESS);
    device.unplug();
    EXPECT_EQ(printer->print("lost,"), ERROR_DEVICE_NOT_CONNECTED);
    device.plugIn();
    EXPECT_EQ(printer->print("two"), ERROR_SUCCESS);
    printer->visit("endJob");
    printer->close("print");

    device.record(Recording::Checksums);
    printer->open("print");
    printer->print("three");
    printer->print(std::string(4096, '\0'));
    EXPECT_THAT(arrived.take(1), ElementsAre(npa::cancelAcknowledgedAlert()));

    const std::vector<PrintJob> jobs = device.takeJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].data, "one,two");
    EXPECT_TRUE(jobs[0].ended && jobs[0].closed && !jobs[0].canceled);
    EXPECT_EQ(jobs[1].data, "");
    EXPECT_EQ(jobs[1].checksum, checksumOf(asBytes("three")));
    EXPECT_TRUE(!jobs[1].ended && !jobs[1].closed && jobs[1].canceled);
    EXPECT_THAT(device.take(), ElementsAre("open print", "write 4", "write 3", "endJobVisitor", "close print"));
}

TEST_F(SimulatorTest, AnEventMayStartAnExchangeAndThenCloseAndDeleteItsDevice)
{
    auto hid = connect(kHid);
    const std::weak_ptr<BareDevice> watched = hid;
    const DWORD testThread = GetCurrentThreadId();
    hid->onData = [&](const std::string& bytes) {
        if (bytes != kButtonReport)
            return;
        EXPECT_NE(GetCurrentThreadId(), testThread);
        arrived.add(hid->ask("which?"));
        hid->close("bidi");
        hid.reset();
        EXPECT_FALSE(watched.expired());
    };

    EXPECT_EQ(simulator[kHid].use(), ERROR_SUCCESS);
    EXPECT_THAT(arrived.take(), ElementsAre("re:which?"));
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(simulator[kHid].use(), ERROR_NOT_READY);
}

TEST_F(SimulatorTest, WhatTheLibraryHoldsIsCountedExceptTheVisitorsThatItKeeps)
{
    const auto hid = connect(kHid, "alert");
    const BorrowedConnection alert(*hid, "alert");
    const BorrowedVisitor visitor(*hid, "cacheVisitor");
    const BorrowedCommand command(describeCommand(interpreter::Esc, "HScanGo"));
    for (int open = 0; open < 2; ++open) {
        BorrowedVisitor kept(*hid, "openHidVisitor");
        kept.abandon();
        EXPECT_EQ(kept.sendThrough(*alert), ERROR_SUCCESS);
    }

    EXPECT_EQ(simulator.borrowed(), 3);
    EXPECT_EQ(simulator.openConnections(), 1);
    EXPECT_EQ(hid->visit("noSuchVisitor"), ERROR_INVALID_FUNCTION);
}

using SimulatorUnloadTest = FoundationFixture;

TEST_F(SimulatorUnloadTest, NothingIsLeftBehindThoughReportsStillArrive)
{
    const auto round = [] {
        const Simulator simulator;
        Interpreters::createInstance(makeXmlElement("Prefix", "tvdx"));
        const auto hid = std::make_shared<BareDevice>(simulator[kHid].properties());
        hid->open("bidi");
        EXPECT_EQ(hid->ask("ready?"), "re:ready?");
        simulator[kHid].inBackground().send(kButtonReport, kAlways);
        Transports::destroyInstance();
        Interpreters::destroyInstance();
    };

    round();
    const Footprint before = Footprint::measure();
    for (int count = 0; count < 5; ++count)
        round();
    EXPECT_EQ(Footprint::measure(), before);
    for (const char* dll : {"tvdxusb1.dll", "tvdx_ip1.dll", "tvdxinpa.dll", "tvdxiobj.dll", "tvdxiesc.dll"})
        EXPECT_EQ(GetModuleHandleA(dll), nullptr) << dll;
}

} // namespace
} // namespace tavdex::test
