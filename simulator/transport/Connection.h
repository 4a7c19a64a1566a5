#pragma once

#include "devices/chain/Visitor.h"
#include "simulator/control/Station.h"

namespace tavdex::simulator {

/// A named connection between one of the library's devices and a station. The chain has this one node, so every visitor
/// ends here, in `perform`.
class Connection final : public Adapter
{
public:
    Connection(Device& device, Station& station, const std::string& name);
    ~Connection() override;

    Status doOpen() override;
    Status doClose() override;
    void write(Data& data) override;

    /// Whether `perform` knows a visitor of that name.
    static bool canPerform(const std::string& visitorName);
    Status perform(Visitor& visitor);
    /// Keeps a visitor that the library will not give back, in place of the one before: the library sends these under
    /// the device's lock, and has done with each when the next comes.
    void keep(std::unique_ptr<Visitor> visitor) { keptVisitor_ = std::move(visitor); }

    bool isOf(Device& device, const Station& station, const std::string& name) const;
    /// The library tells them each time that it asks for the connection.
    void setDeviceProperties(const std::string& properties) { origin_.properties.set(properties); }
    bool isOpen() const { return open_; }
    bool isOrphaned() const { return device_.expired(); }
    std::uint32_t countHolders();
    /// The library's device, while it lives and wants events: with the connection open, or with its host registered.
    std::shared_ptr<Device> getListener();

private:
    Outcome send(const Request& request) { return station_.serve(request, origin_); }
    Status exchange(Request request, Milliseconds timeout);

    const Device* const identity_;
    const std::weak_ptr<Device> device_;
    Station& station_;
    Origin origin_;
    std::atomic<bool> open_ = false;
    std::atomic<bool> hostRegistered_ = false;
    std::unique_ptr<Visitor> keptVisitor_;
};

} // namespace tavdex::simulator
