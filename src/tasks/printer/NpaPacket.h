#pragma once

// What the library itself reads of the packets that printers send. All else is the interpreter's business.

#include "foundation/Types.h"

namespace tavdex::npa {

inline constexpr std::uint8_t kStartOfPacket = 0xA5;
/// What follows the start byte, the length and the flags.
inline constexpr std::size_t kBodyOffset = 4;
inline constexpr std::uint32_t kReplyHeaderSize = 8;

inline bool isPacket(Bytes bytes)
{
    return !bytes.empty() && bytes.front() == kStartOfPacket;
}

/// Whether this is a packet whose body begins with those bytes.
bool bodyBeginsWith(Bytes packet, Bytes signature);

/// The alert with which a printer says that it has left a canceled job.
bool isCancelAcknowledgment(Bytes packet);

/// The type of an alert: the one bit that a client's mask must have to receive it, or 0 for none.
struct AlertClass
{
    std::uint32_t type;
    /// For the log: the classifier that decided, and its verdict in words, if it has one.
    const char* classifier;
    const char* remark = nullptr;
};

/// A packet that ends before the byte which would decide has no type.
AlertClass getAlertType(Bytes packet);
AlertClass getExtensionAlertType(Bytes packet);
AlertClass getExtendedAlertType(Bytes packet);
AlertClass getPanelAlertType(Bytes packet);

} // namespace tavdex::npa
