#pragma once

#include "foundation/Types.h"

#include <atomic>
#include <string>

namespace tavdex {

/// The bits of a component's switch. A statement names exactly one.
namespace level {
inline constexpr std::uint32_t Error = 1;      ///< written whenever a logger exists
inline constexpr std::uint32_t Trace = 2;      ///< the entry and exit of a call
inline constexpr std::uint32_t PrintBlock = 4; ///< the same for each block of a laser printer's job
inline constexpr std::uint32_t Detail = 8;     ///< values, exchanged bytes, and the reasons of failures
inline constexpr std::uint32_t All = 0xFFFFFFFF;
} // namespace level

/// Who writes a log line. The name is also that of the component's switch, and the level is that switch's default.
class LoggerComponent : NonCopyable
{
public:
    /// The name is a literal.
    constexpr LoggerComponent(const char* name, std::uint32_t level) : name_(name), level_(level) {}

    virtual std::string getName() const { return name_; }
    virtual void setLevel(std::uint32_t level) { level_ = level; }
    virtual std::uint32_t getLevel() const { return level_; }
    virtual ~LoggerComponent() = default;

private:
    const char* name_;
    std::atomic<std::uint32_t> level_;
};

namespace component {

extern LoggerComponent All;       ///< its switch applies to every component
extern LoggerComponent Bidi;      ///< the bytes of bidirectional exchanges
extern LoggerComponent COMServer; ///< a task that was started without a command
extern LoggerComponent Server;    ///< nearly everything

// The other programs and plug-ins that share the log and its switches.
extern LoggerComponent ComClientBidi;
extern LoggerComponent ComClient;
extern LoggerComponent CfgUtil;
extern LoggerComponent Ruv1Transport;
extern LoggerComponent Ruv3Transport;
extern LoggerComponent Ip1Transport;
extern LoggerComponent Ip1Discovery;
extern LoggerComponent LegacyClient;
extern LoggerComponent PortMonitorUI;
extern LoggerComponent PPClient;
extern LoggerComponent PPServer;
extern LoggerComponent PrintMonitor;
extern LoggerComponent Special;
extern LoggerComponent Transport;
extern LoggerComponent Usb1Transport;
extern LoggerComponent Usb1Discovery;
extern LoggerComponent Usb1Hid;
extern LoggerComponent Par1Transport;
extern LoggerComponent Shared;
extern LoggerComponent Utility;
extern LoggerComponent InstallHelper;
extern LoggerComponent Hcp;
extern LoggerComponent NpaInterpreter;
extern LoggerComponent EscInterpreter;
extern LoggerComponent ObjInterpreter;
extern LoggerComponent Interpreters;
extern LoggerComponent ComponentInstall;

} // namespace component
} // namespace tavdex
