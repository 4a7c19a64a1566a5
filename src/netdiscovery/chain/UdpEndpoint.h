#pragma once

#include "foundation/sync/Thread.h"
#include "netdiscovery/ip/Socket.h"

#include <atomic>
#include <functional>

namespace tavdex::netdiscovery {

/// A bound UDP socket that may broadcast, with a thread that receives from it for as long as the object lives.
///
/// A datagram that is too long, or the report that an earlier one did not get through, is skipped. Any other failure
/// ends the receiving.
class UdpEndpoint : NonCopyable
{
public:
    /// Called for one datagram at a time, oldest first, on the receive thread or inside `catchUp`.
    using Receiver = std::function<void(const SocketAddress& sender, Data& datagram)>;

    /// Throws when the address cannot be bound.
    UdpEndpoint(const SocketAddress& local, Receiver receiver);
    /// Waits for the receive thread, and then closes the socket.
    ~UdpEndpoint();

    UdpSocket& getSocket() { return socket_; }

    /// Receives what is waiting in the socket, so that nothing is missed while the receive thread is kept from running.
    /// Returns also while datagrams keep coming.
    void catchUp();

private:
    Status receiveLoop();
    bool receiveOne();

    UdpSocket socket_;
    Receiver receiver_;
    /// Held from taking a datagram out of the socket until the receiver has it.
    CriticalSection receiveLock_;
    std::atomic<bool> running_ = true;
    RunnableMethod<UdpEndpoint> runnable_{this, &UdpEndpoint::receiveLoop};
    Thread thread_{runnable_};
};

} // namespace tavdex::netdiscovery
