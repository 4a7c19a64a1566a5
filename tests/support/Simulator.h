#pragma once

// The simulated devices, as a test sees them. Handles, ports and default answers are in Catalog.h, packets in Wire.h.
//
//     Simulator simulator;                          // before the library starts, and alive until it has stopped
//     SimulatedDevice printer = simulator[kAioPrinter];
//     registry::storeDevice("PrinterStore", printer.properties());      // or run a discovery
//     printer.fail("write", ERROR_TIMEOUT, 2);
//     ...
//     EXPECT_THAT(printer.take(), ElementsAre("open bidi", "open print", "aioLock", "startJob", ...));
//
// A device's journal has one line for each thing that it received. A rule names an operation by a line's first words.
//
//     open bidi, close print           a connection's first open and last close
//     write 1234                       print data, by its size
//     nulls                            a block of 4096 zeros on the all-in-one printer: it acknowledges the cancel
//     aioLock, endJob JobId=1          a command with its arguments, whichever visitor or write carried it. Also
//                                      startNpaMode, namePrintJob ..., queryAll, queryJobsCompleted, HScanAbort and
//                                      setAlertMask NewAlertMask=1024 CurrentAlertMask=0
//     raw hello, raw 1b0102            any other request: as text when it is all printable, else in hexadecimal
//     post http BODY, post https BODY  "httpPostVisitor"
//     setProperty TrueEndOfJob=1       a visitor that is named by a descriptor
//     endJobVisitor                    the visitor "endJob"
//     cacheVisitor, startJobScanner    any other visitor, with the data that it brought: setJobIdVisitor 01020304,
//                                      jobHeaderVisitor HostName=pc JobName=letter ...
//
// One operation has a rule but no line, since the device sees nothing of it: "lend bidi", the library asking the
// transport for a connection. `raise` makes the transport throw there, and `fail` lend nothing.
//
// A transport's own journal has: initialize, uninitialize, install, uninstall, discover PARAMETERS,
// discoverSpecific HANDLE and cancelDiscovery PARAMETERS. The last ends a held discover with ERROR_CANCELLED.
//
// Left alone, every device answers at once and succeeds. The ESC scanner scans a page on "startJobScanner"; ignore that
// to keep a scan running. Only a library device that a shared_ptr owns is called up.

#include "foundation/system/Handles.h"
#include "simulator/Wire.h"
#include "simulator/control/Control.h"
#include "simulator/devices/Catalog.h"

#include <array>
#include <stdexcept>

namespace tavdex::test {

using namespace tavdex::simulator;

/// What an all-in-one printer's job must end with to count as complete.
inline const std::string kEndOfJob = bytesOf({0x1B, 0x2A, 0x82, 0, 0, 0, 0, 0xAC});

/// What a device or a transport received, and how it answers. Rules for one operation apply one after the other.
class SimulatedEndpoint
{
public:
    explicit SimulatedEndpoint(ProbeControl& probe) : probe_(&probe) {}

    /// The journal's lines since the last `take`, once there are at least `count`.
    Lines take(std::size_t count = 0) const { return probe_->takeLines(count); }
    /// Both look at the lines not yet taken.
    [[nodiscard]] bool waitFor(const std::string& operation) const { return probe_->waitFor(operation); }
    Received last(const std::string& operation) const { return probe_->getLast(operation); }
    void record(Recording recording) const { probe_->setRecording(recording); }

    /// Goes as usual, ahead of a later rule.
    void pass(const std::string& operation, std::uint32_t times = 1) const { add({operation, Action::Pass, times}); }

    /// The transport answers that status, and the device sees nothing. A write moves no bytes.
    void fail(const std::string& operation, Status status, std::uint32_t times = 1) const
    {
        add({operation, Action::Fail, times, status});
    }

    /// The transport's call throws a `Win32Exception` with `status`, from the plug-in's own runtime, on the thread that
    /// made it. The device sees nothing.
    void raise(const std::string& operation, Status status, std::uint32_t times = 1) const
    {
        add({operation, Action::Throw, times, status});
    }

    /// The same, with another kind of throw.
    void raise(const std::string& operation, Thrown thrown, Status status, std::uint32_t times = 1) const
    {
        add({operation, Action::Throw, times, status, {}, thrown});
    }

    /// The device refuses the command, so that the exchange answers ERROR_BAD_COMMAND.
    void reject(const std::string& operation, std::uint32_t times = 1) const
    {
        add({operation, Action::Reject, times});
    }

    /// A well-formed reply with that body, such as `answer("aioLock", "<AioLocked>0</AioLocked>")`. An NPA body that is
    /// no property text does not parse. For a visitor that answers in its data, this is the data.
    void answer(const std::string& operation, const std::string& body, std::uint32_t times = 1) const
    {
        add({operation, Action::Answer, times, ERROR_SUCCESS, body});
    }

    /// These very bytes as the reply.
    void answerRaw(const std::string& operation, const std::string& bytes, std::uint32_t times = 1) const
    {
        add({operation, Action::AnswerRaw, times, ERROR_SUCCESS, bytes});
    }

    /// The device does nothing. An exchange answers ERROR_TIMEOUT, without taking that time; all else succeeds.
    void ignore(const std::string& operation, std::uint32_t times = 1) const
    {
        add({operation, Action::Ignore, times});
    }

    /// The call blocks until `release`, and then goes as usual or fails with `status`. An exchange waits no longer than
    /// its time-out; its reply is then late. Use `waitFor` to know that the call has arrived.
    void hold(const std::string& operation, Status status = ERROR_SUCCESS) const
    {
        add({operation, Action::Hold, 1, status});
    }

    /// The exchange answers ERROR_TIMEOUT at once, and its reply comes on `release`.
    void answerLate(const std::string& operation) const { add({operation, Action::AnswerLate}); }

    /// The device sends `bytes` up before it goes on as usual, and the library has taken them before the reply.
    void sendFirst(const std::string& operation, const std::string& bytes) const
    {
        add({operation, Action::SendFirst, 1, ERROR_SUCCESS, bytes});
    }

    void release() const { probe_->release(); }
    void clearRules() const { probe_->clearRules(); }

private:
    using Action = Rule::Action;

    void add(const Rule& rule) const { probe_->addRule(rule); }

    ProbeControl* probe_;
};

/// The senders return once the library has taken the event on the transport's thread, with the status that it gave;
/// ERROR_NOT_READY when it has no connection to the device open.
class SimulatedDevice : public SimulatedEndpoint
{
public:
    explicit SimulatedDevice(DeviceControl& device) : SimulatedEndpoint(device.getProbe()), device_(&device) {}

    /// What discovery reports.
    std::string properties() const { return device_->getProperties(); }
    void setProperties(const std::string& properties) const { device_->setProperties(properties); }
    std::vector<PrintJob> takeJobs() const { return device_->takeJobs(); }
    ConnectionState connection(const std::string& name) const { return device_->getConnectionState(name); }

    /// An alert, a scanner's record or data, or a HID's report; `times` of them in a tight loop.
    Status send(const std::string& bytes, std::uint32_t times = 1) const { return post({Kind::Data, bytes}, times); }
    Status sendState(std::uint32_t state) const { return sendNotification(NYX_CATEGORY_HID, state); }
    Status sendCardReport(const std::string& report) const { return post({Kind::Report, report}); }
    Status sendAsyncData(const std::string& bytes) const { return post({Kind::AsyncData, bytes}); }
    Status changeConfiguration(const std::string& text) const { return post({Kind::ConfigurationChange, text}); }

    Status sendNotification(std::uint32_t category, std::uint32_t id, const std::string& bytes = {}) const
    {
        return post({Kind::Notification, bytes, category, id});
    }

    /// Presses the HID's button, inserts a card, or has the object-store scanner send a page.
    Status use() const
    {
        device_->use();
        return settle();
    }

    /// Tells the library of a lost connection. The device is back at once.
    Status dropConnection() const { return post({Kind::ConnectionLost}); }

    /// The same, but until `plugIn` the device is not found and all but a close answers ERROR_DEVICE_NOT_CONNECTED.
    Status unplug() const
    {
        device_->setPluggedIn(false);
        return dropConnection();
    }

    void plugIn() const { device_->setPluggedIn(true); }

    /// Also waits until a late reply has gone up.
    void release() const
    {
        if (device_->getProbe().release())
            settle();
    }

    /// The same device, with senders that return at once. For events whose callback blocks, and for use in a callback.
    SimulatedDevice inBackground() const
    {
        SimulatedDevice device = *this;
        device.waits_ = false;
        return device;
    }

    /// Waits until all that the device has sent so far has gone up.
    Status drain() const { return device_->drain(); }

private:
    using Kind = DeviceEvent::Kind;

    Status settle() const { return waits_ ? drain() : ERROR_SUCCESS; }

    Status post(const DeviceEvent& event, std::uint32_t times = 1) const
    {
        device_->post(event, times);
        return settle();
    }

    DeviceControl* device_;
    bool waits_ = true;
};

/// Keeps the simulator's DLLs loaded, so that journals, rules and counts outlast the library's own loading and freeing.
class Simulator : NonCopyable
{
public:
    enum Plugin { Usb1, IPv4, Npa, Objectstore, Esc };

    explicit Simulator(Recording recording = Recording::Everything) : recording_(recording)
    {
        forEachProbe([&](ProbeControl& probe) { probe.setRecording(recording); });
    }

    ~Simulator()
    {
        forEachProbe([](ProbeControl& probe) {
            probe.clearRules();
            probe.release();
        });
    }

    SimulatedDevice operator[](DeviceHandle handle) const
    {
        for (const Plugin transport : {Usb1, IPv4}) {
            if (DeviceControl* device = control(transport).findDevice(handle))
                return SimulatedDevice(*device);
        }
        throw std::runtime_error(compose("no simulated device has the handle ", handle));
    }

    /// One more device, such as `add({103, NYX_FAMILY_KEL_PRINTER, kAioMachine})`.
    SimulatedDevice add(const CatalogEntry& entry) const
    {
        const bool onUsb = std::string_view(entry.machine.transport) == NYX_TRANSPORT_USB1;
        const SimulatedDevice device(control(onUsb ? Usb1 : IPv4).addDevice(describe(entry)));
        device.record(recording_);
        return device;
    }

    SimulatedEndpoint usb() const { return SimulatedEndpoint(control(Usb1).getProbe()); }
    SimulatedEndpoint network() const { return SimulatedEndpoint(control(IPv4).getProbe()); }

    Counts counts(Plugin plugin) const
    {
        Counts counts;
        findExport<decltype(SimulatorGetCounts)>(plugins_[plugin].get(), "SimulatorGetCounts")(&counts);
        return counts;
    }

    /// The connections, visitors and commands that the library has borrowed and not given back.
    int borrowed() const
    {
        int total = 0;
        for (const Plugin plugin : {Usb1, IPv4, Npa, Objectstore, Esc}) {
            const Counts out = counts(plugin);
            total += out.connections + out.visitors + out.commands;
        }
        return total;
    }

    int openConnections() const { return counts(Usb1).openConnections + counts(IPv4).openConnections; }

    /// What zqsm.dll was asked since the last call.
    Lines takeFirewallRequests() const
    {
        Lines requests;
        findExport<decltype(SimulatorTakeRequests)>(securityManager_.get(), "SimulatorTakeRequests")(&requests);
        return requests;
    }

private:
    static UniqueModule load(const char* fileName)
    {
        UniqueModule module(LoadLibraryA(fileName));
        if (!module)
            throw std::runtime_error(compose("cannot load ", fileName));
        return module;
    }

    TransportControl& control(Plugin transport) const
    {
        return *findExport<decltype(SimulatorGetControl)>(plugins_[transport].get(), "SimulatorGetControl")();
    }

    template <class Use>
    void forEachProbe(Use use) const
    {
        for (const Plugin transport : {Usb1, IPv4}) {
            use(control(transport).getProbe());
            for (DeviceControl* device : control(transport).getDevices())
                use(device->getProbe());
        }
    }

    Recording recording_;
    std::array<UniqueModule, 5> plugins_{load("tvdxusb1.dll"), load("tvdx_ip1.dll"), load("tvdxinpa.dll"),
                                         load("tvdxiobj.dll"), load("tvdxiesc.dll")};
    UniqueModule securityManager_ = load("zqsm.dll");
};

} // namespace tavdex::test
