#include "simulator/transport/Connection.h"

#include "devices/Device.h"
#include "foundation/text/Properties.h"
#include "simulator/Wire.h"
#include "simulator/devices/Catalog.h"

namespace tavdex::simulator {
namespace {

/// The acknowledgment of a cancel is an alert, and a client's callback may hold it up until this very job has ended.
constexpr Milliseconds kAcknowledgmentWait = 1000;

enum class Handling {
    Exchange, ///< sends the command in its data; the reply goes up to the device meanwhile
    Cache,    ///< the same, with a command of its own
    Post,     ///< the same, with a text
    Command,  ///< sends the command in its data
    Query,    ///< leaves the answer in its data
    Setting,  ///< is named by a descriptor, and brings all of the device's properties
    Signal,   ///< only tells, with data or without
};

constexpr std::pair<std::string_view, Handling> kVisitors[] = {
    {"bidiDataVisitor", Handling::Exchange},       {"cacheVisitor", Handling::Cache},
    {"httpPostVisitor", Handling::Post},           {"namePrintJobVisitor", Handling::Command},
    {"startNpaModeVisitor", Handling::Command},    {"getIpInfoVisitor", Handling::Query},
    {"getNpaModeVisitor", Handling::Query},        {"getTcpConnectedStatus", Handling::Query},
    {"disableNpaWrapping", Handling::Signal},      {"endJob", Handling::Signal},
    {"endJobScanner", Handling::Signal},           {"flushPrintBufferVisitor", Handling::Signal},
    {"jobHeaderVisitor", Handling::Signal},        {"openHidVisitor", Handling::Signal},
    {"registerHostVisitor", Handling::Signal},     {"setIpInfoVisitor", Handling::Signal},
    {"setJobIdVisitor", Handling::Signal},         {"setMaxPacketSizeVisitor", Handling::Signal},
    {"setNonNpaPrinterVisitor", Handling::Signal}, {"setNpaWrapModeVisitor", Handling::Signal},
    {"startJobPrinter", Handling::Signal},         {"startJobScanner", Handling::Signal},
};

std::optional<Handling> handlingOf(const std::string& visitorName)
{
    for (const auto& [name, handling] : kVisitors) {
        if (name == visitorName)
            return handling;
    }
    return PropertyAccessor::nameOf(visitorName) ? std::optional(Handling::Setting) : std::nullopt;
}

} // namespace

Connection::Connection(Device& device, Station& station, const std::string& name)
    : identity_(&device), device_(device.weak_from_this()), station_(station), origin_{name, {}}
{
    setName(name);
    station_.getUplink().add(*this);
}

Connection::~Connection()
{
    station_.getUplink().remove(*this);
}

Status Connection::doOpen()
{
    const Status status = send({"open", origin_.name}).status;
    open_ = status == ERROR_SUCCESS;
    return status;
}

Status Connection::doClose()
{
    // Without waiting for a call up that is under way: this may be running inside it.
    open_ = false;
    return send({"close", origin_.name}).status;
}

void Connection::write(Data& data)
{
    const Bytes block = data.bytes();
    Outcome outcome;
    if (origin_.name != "print") {
        outcome = send(Request::ofCommand(block));
    } else if (!station_.isCancelFiller(block)) {
        outcome = send({"write", std::to_string(block.size()), block});
    } else {
        outcome = send({"nulls", "", block});
        if (outcome.reply)
            station_.getUplink().reply(device_, *outcome.reply, kAcknowledgmentWait);
    }
    data.setStatus(outcome.status);
    data.setCount(outcome.status == ERROR_SUCCESS ? data.getSize() : 0);
}

bool Connection::canPerform(const std::string& visitorName)
{
    return handlingOf(visitorName).has_value();
}

Status Connection::perform(Visitor& visitor)
{
    const std::string& name = visitor.getName();
    Data* data = visitor.getData();
    const Bytes bytes = data ? data->bytes() : Bytes();

    switch (handlingOf(name).value()) {
    case Handling::Exchange:
        return exchange(Request::ofCommand(bytes), visitor.getTimeout());
    case Handling::Cache:
        return exchange({name, "", asBytes(npa::queryAll())}, visitor.getTimeout());
    case Handling::Post: {
        const bool secure =
            PropertyAccessor::findString(origin_.properties.get(), property::HttpPostSecureFlag) == "TRUE";
        return exchange({"post", compose(secure ? "https " : "http ", asText(bytes)), bytes}, visitor.getTimeout());
    }
    case Handling::Command:
        return send(Request::ofCommand(bytes)).status;
    case Handling::Query: {
        const Outcome outcome = send({name});
        if (outcome.reply && data)
            *data = Data(*outcome.reply);
        return outcome.status;
    }
    case Handling::Setting: {
        std::string value;
        PropertyAccessor::getText(asText(bytes), name, value);
        return send({"setProperty", compose(*PropertyAccessor::nameOf(name), '=', value), bytes}).status;
    }
    case Handling::Signal:
        break;
    }

    if (name == "registerHostVisitor")
        hostRegistered_ = true;
    // A command is named "endJob" too.
    return send({name == "endJob" ? "endJobVisitor" : name, show(bytes), bytes}).status;
}

Status Connection::exchange(Request request, Milliseconds timeout)
{
    request.timeout = timeout;
    const Outcome outcome = send(request);
    if (!outcome.reply)
        return outcome.status;

    // The time-out is for the device to answer. A short one is no reason to give up on a reply that has come.
    const bool taken = station_.getUplink().reply(device_, *outcome.reply, std::max(timeout, Visitor::kDefaultTimeout));
    return taken ? ERROR_SUCCESS : ERROR_TIMEOUT;
}

bool Connection::isOf(Device& device, const Station& station, const std::string& name) const
{
    // A new device may have the address of a deleted one, but never its owner.
    const std::weak_ptr<Device> owner = device.weak_from_this();
    return identity_ == &device && !device_.owner_before(owner) && !owner.owner_before(device_) &&
           &station_ == &station && origin_.name == name;
}

std::uint32_t Connection::countHolders()
{
    addRef();
    return release();
}

std::shared_ptr<Device> Connection::getListener()
{
    return open_ || (hostRegistered_ && countHolders() != 0) ? device_.lock() : nullptr;
}

} // namespace tavdex::simulator
