#include "netdiscovery/chain/UdpEndpoint.h"

namespace tavdex::netdiscovery {
namespace {

/// How soon an idle receive thread notices that it is to end. Closing the socket under it would wake it at once, but
/// could leave it waiting on a handle that has become somebody else's.
constexpr Milliseconds kStopLatency = 20;

/// More than a socket's receive buffer holds of real replies.
constexpr int kMaxBacklog = 1024;

bool concernsOneDatagram(Status error)
{
    return error == WSAEMSGSIZE || error == WSAECONNRESET || error == WSAENETRESET;
}

} // namespace

UdpEndpoint::UdpEndpoint(const SocketAddress& local, Receiver receiver) : socket_(local), receiver_(std::move(receiver))
{
    socket_.setBroadcast(true);
    socket_.setNonBlocking(true);
    socket_.bind(local);
    thread_.start();
}

UdpEndpoint::~UdpEndpoint()
{
    running_ = false;
    thread_.wait(INFINITE);
}

void UdpEndpoint::catchUp()
{
    for (int count = 0; count < kMaxBacklog && receiveOne();)
        ++count;
}

Status UdpEndpoint::receiveLoop()
{
    while (running_) {
        if (socket_.waitUntilReadable(kStopLatency))
            receiveOne();
    }
    return ERROR_SUCCESS;
}

/// False when there was nothing to take out of the socket.
bool UdpEndpoint::receiveOne()
{
    const CriticalSection::Lock lock(receiveLock_);
    try {
        SocketAddress sender;
        const auto datagram = socket_.receiveFrom(sender);
        if (!datagram || !running_)
            return false;
        receiver_(sender, *datagram);
        return true;
    } catch (const WinSockException& exception) {
        if (concernsOneDatagram(exception.getCode()))
            return true;
        if (exception.getCode() != WSAEWOULDBLOCK)
            running_ = false;
        return false;
    }
}

} // namespace tavdex::netdiscovery
