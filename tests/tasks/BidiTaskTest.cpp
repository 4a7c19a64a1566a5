/*
 * Runs BidiTask against the simulated card reader and checks the status and response of each
 * exchange. The fixture enters an interpreter "Scripted" in the registry, and AnswerPluginCall
 * hands out the one global manager behind it, whose script a test sets just before it runs a
 * command. What the reader sends up passes through TalkingDevice, which surrounds it with
 * unrelated blocks, so a command has to recognize its own reply.
 */
#include "foundation/log/Logger.h"
#include "plugins/ScriptedPlugin.h"
#include "plugins/interpreters/Interpreters.h"
#include "plugins/transports/Transports.h"
#include "support/FoundationFixture.h"
#include "support/Simulator.h"
#include "tasks/BidiTask.h"

namespace tavdex::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// How the commands of the interpreter "Scripted" behave. Each sends "hello".
struct Script
{
    bool exists = true;
    bool expectsResponse = true;
    // The one text that the command takes as its reply. The default is what the reader answers to
    // "hello".
    std::string reply = "re:hello";
    Status status = ERROR_SUCCESS;
    bool rejects = false;
};

struct ScriptedCommand : Command
{
    explicit ScriptedCommand(const Script& script) : Command(Data(std::string("hello"))), script(script) {}

    bool expectsResponse() override { return script.expectsResponse; }
    bool isRejected(const Data&) override { return script.rejects; }

    // Sets the scripted status for each block that it is shown, also for one that it turns down.
    bool isReply(const Data& data) override
    {
        setStatus(script.status);
        return asText(data.bytes()) == script.reply;
    }

    Script script;
};

struct ScriptedManager : CommandManager
{
    // The command copies the script, so a later change of `scripted` does not reach commands
    // already made. Null stands for an unknown command.
    Command* getCommand(const std::string&) override { return script.exists ? new ScriptedCommand(script) : nullptr; }

    Script script;
} scripted;

/// Hands what comes up to its observers, between two blocks of `noise`.
struct TalkingDevice : Device
{
    using Device::doAccept;
    using Device::getTransportConnection;

    // Noise ahead of the reply shows that the first block is not simply taken, and noise behind it
    // that a later block does not replace the reply.
    void doAccept(Data& data) override
    {
        for (Data block : {noise, data, noise})
            notify(block);
    }

    Data noise{asBytes(npa::cancelAcknowledgedAlert())};
};

class BidiTaskTest : public FoundationFixture
{
protected:
    using Result = std::pair<Status, std::string>;

    BidiTaskTest()
    {
        registry::setText(kLocalKey + "Interpreters", "Scripted", "tvdxtest");
        Interpreters::createInstance("<Prefix>tvdx</Prefix>");
        device->setProperties(reader.properties());
        device->setBidiAllowedFlag(true);
        bidi = device->getTransportConnection(connection::Bidi);
        bidi->open();
        // Drops the lines about opening the connection, so that a test's journal starts empty.
        reader.take();
    }

    ~BidiTaskTest() override
    {
        // Counted while the connection is still out: a total above one means that a visitor or
        // command was not given back.
        EXPECT_EQ(simulator.borrowed(), 1) << "only the connection";
        Transports::destroyInstance();
        Interpreters::destroyInstance();
        Logger::destroyInstance();
    }

    Result run(const std::string& command)
    {
        // Filled beforehand, so that an empty result proves that the task cleared it.
        Data response(std::string("stale"));
        const Status status = BidiTask(*device, *bidi, command, response).doExecute();
        return {status, std::string(asText(response.bytes()))};
    }

    Result send(const std::string& request)
    {
        return run("<Interpreter>Objectstore</Interpreter>" + describeRawCommand(asBytes(request)));
    }

    Result runScript(const Script& script)
    {
        scripted.script = script;
        return run(describeCommand("Scripted", "any"));
    }

    Simulator simulator;
    SimulatedDevice reader = simulator[kCardReader];
    const std::shared_ptr<TalkingDevice> device = std::make_shared<TalkingDevice>();
    Connectable* bidi = nullptr;
};

TEST_F(BidiTaskTest, TheCommandPicksItsReplyAndJudgesIt)
{
    EXPECT_EQ(runScript({}), Result(ERROR_SUCCESS, "re:hello"));
    // No block matches, which leaves the response empty but is no error.
    EXPECT_EQ(runScript({.reply = "another"}), Result(ERROR_SUCCESS, ""));
    EXPECT_EQ(runScript({.expectsResponse = false}), Result(ERROR_SUCCESS, ""));
    // A rejected reply is still handed to the caller; only the status tells of it.
    EXPECT_EQ(runScript({.rejects = true}), Result(ERROR_BAD_COMMAND, "re:hello"));
    // Also the code by which a thread says that it is still running.
    EXPECT_EQ(runScript({.status = STILL_ACTIVE, .rejects = true}), Result(STILL_ACTIVE, "re:hello"));

    reader.fail("raw", ERROR_GEN_FAILURE);
    // A transport error outranks the rejection, and there is no reply to hand over.
    EXPECT_EQ(runScript({.rejects = true}), Result(ERROR_GEN_FAILURE, ""));
}

TEST_F(BidiTaskTest, SendsNothingWithoutACommandATransportOrTheDevicesConsent)
{
    EXPECT_EQ(runScript({.exists = false}).first, ERROR_INVALID_FUNCTION);
    EXPECT_EQ(run(describeCommand(interpreter::Npa, "unknown")).first, ERROR_INVALID_FUNCTION);
    EXPECT_EQ(run(describeCommand("Unknown", "startJob")).first, ERROR_INVALID_FUNCTION);

    device->setBidiAllowedFlag(false);
    EXPECT_EQ(send("hello").first, ERROR_INVALID_FUNCTION);
    // Consent is given back, so that the transport alone can be the cause of the next refusal.
    device->setBidiAllowedFlag(true);
    device->setProperties("<Transport>PAR1</Transport>");
    EXPECT_EQ(send("hello").first, ERROR_INVALID_FUNCTION);
    // Covers all the cases above: none of them reached the reader.
    EXPECT_THAT(reader.take(), IsEmpty());
}

TEST_F(BidiTaskTest, ADevicesTimeOutServesOneExchangeAndTheSettingAllOthers)
{
    const auto nextTimeout = [&] {
        send("hello");
        return reader.last("raw").timeout;
    };

    // The 30000 is used up by the first exchange. The second falls back to 4000, which then also
    // stands in the registry. The setting is read anew for each exchange, so 9000 counts at once,
    // while 0 gives 4000 again.
    device->setTempBidiTimeout(30'000);
    EXPECT_EQ(nextTimeout(), 30'000);
    EXPECT_EQ(nextTimeout(), 4000);
    EXPECT_EQ(registry::getLong(kLocalKey + "Settings", "BidiTimeout"), 4000);
    registry::setLong(kLocalKey + "Settings", "BidiTimeout", 9000);
    EXPECT_EQ(nextTimeout(), 9000);
    registry::setLong(kLocalKey + "Settings", "BidiTimeout", 0);
    EXPECT_EQ(nextTimeout(), 4000);
}

TEST_F(BidiTaskTest, AReplyThatComesAfterTheExchangeIsNotTaken)
{
    Data response;
    // A named task, unlike the temporary in `run`, so it still exists when the late reply arrives
    // and could wrongly take it.
    BidiTask task(*device, *bidi, "<Interpreter>Objectstore</Interpreter><Data>41</Data>", response);
    reader.answerLate("raw");
    EXPECT_EQ(task.doExecute(), ERROR_TIMEOUT);
    // Returns only once the late reply has gone up, so the check below does not run too early.
    reader.release();
    EXPECT_EQ(response.getSize(), 0);
}

// Needs a process in which the library has not been uninitialized: that ends the log for good.
TEST_F(BidiTaskTest, LogsBothDirections)
{
    registry::switchLogOn();
    Logger::createInstance();
    // Logged in hexadecimal: "A" is 41, and its reply "re:A" is 72653a41. The ignored "B" yields
    // the line about no response.
    send("A");
    reader.ignore("raw");
    send("B");

    const std::string log = sandbox.readLog();
    EXPECT_THAT(log, HasSubstr("BidiTask::runMethod() Device(701) sent=41"));
    EXPECT_THAT(log, HasSubstr("BidiTask::doUpdate() Device(701) response=72653a41"));
    EXPECT_THAT(log, HasSubstr("BidiTask::runMethod() Device(701) received no response"));
}

} // namespace

// Whatever the call asks for, the answer is the same global manager. It stands outside the unnamed
// namespace so that other translation units can link to it.
PluginAnswer AnswerPluginCall(const char*)
{
    return {.object = static_cast<CommandManager*>(&scripted)};
}

} // namespace tavdex::test
