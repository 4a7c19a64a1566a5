#include "simulator/control/Station.h"

#include "devices/DeviceProperties.h"
#include "foundation/errors/Exception.h"
#include "foundation/text/StringBuilder.h"

namespace tavdex::simulator {

Station::Station(const std::string& properties, Courier& courier)
    : handle_(handleOf(properties)), properties_(properties), model_(Model::make(properties)),
      probe_([this](Recording recording) {
          const CriticalSection::Lock lock(modelLock_);
          model_->setRecording(recording);
      }),
      uplink_(courier)
{}

Outcome Station::serve(const Request& request, const Origin& origin)
{
    if (!pluggedIn_ && request.name != "close")
        return {ERROR_DEVICE_NOT_CONNECTED};

    const Probe::Ruling ruling = probe_.receive(request, &origin);
    switch (ruling.rule.action) {
    case Rule::Action::Pass:
        break;
    case Rule::Action::Fail:
        return {ruling.rule.status};
    case Rule::Action::Reject:
        return {ERROR_SUCCESS, request.makeRejection()};
    case Rule::Action::Answer:
        return {ERROR_SUCCESS, request.makeReply(ruling.rule.bytes)};
    case Rule::Action::AnswerRaw:
        return {ERROR_SUCCESS, ruling.rule.bytes};
    case Rule::Action::Ignore:
        return request.timeout ? Outcome{ERROR_TIMEOUT} : Outcome{};
    case Rule::Action::Hold:
        return hold(request, ruling, request.timeout.value_or(kLongestWait));
    case Rule::Action::AnswerLate:
        return hold(request, ruling, 0);
    case Rule::Action::Throw:
        throwFor(ruling.rule, compose("Station::serve() ", request.name, " failed"));
    case Rule::Action::SendFirst:
        // As a transport with several threads may deliver them.
        post({DeviceEvent::Kind::Data, ruling.rule.bytes}, 1);
        drain();
        break;
    }
    return askModel(request);
}

bool Station::lends(const std::string& connectionName)
{
    const Rule rule = probe_.consult("lend " + connectionName);
    if (rule.action == Rule::Action::Throw)
        throwFor(rule, compose("Connections::getConnection() ", connectionName, " failed"));
    return rule.action != Rule::Action::Fail;
}

Outcome Station::askModel(const Request& request)
{
    const CriticalSection::Lock lock(modelLock_);
    const Reaction reaction = model_->react(request);
    for (const DeviceEvent& event : reaction.events)
        post(event, 1);
    return reaction.answer ? Outcome{ERROR_SUCCESS, request.makeReply(*reaction.answer)} : Outcome{};
}

Outcome Station::hold(const Request& request, const Probe::Ruling& ruling, Milliseconds limit)
{
    if (limit != 0 && probe_.waitForRelease(ruling, limit))
        return ruling.rule.status != ERROR_SUCCESS ? Outcome{ruling.rule.status} : askModel(request);

    if (const auto late = askModel(request).reply)
        probe_.runOnRelease(ruling, [this, late] { post({DeviceEvent::Kind::Data, *late}, 1); });
    return {ERROR_TIMEOUT};
}

void Station::use()
{
    const CriticalSection::Lock lock(modelLock_);
    for (const DeviceEvent& event : model_->use())
        post(event, 1);
}

std::vector<PrintJob> Station::takeJobs()
{
    const CriticalSection::Lock lock(modelLock_);
    return model_->takeJobs();
}

} // namespace tavdex::simulator
