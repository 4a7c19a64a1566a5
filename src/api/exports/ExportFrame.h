#pragma once

// The frame of an export: admission, trace, argument checks, one operation of `System`, and no exception beyond. An
// export is one expression that shows only what is its own:
//
//     return DeviceExport("NyxSetLongPrinter", client, handle)
//         .require(key)
//         .run([&] { return System::nyxSetLongPrinter(client, handle, key, value); }, " key=", key, " value=", value);
//
// Texts are given as pieces (see `StringBuilder`), and composed only while the call is traced.

#include "api/system/Lifecycle.h"
#include "foundation/log/Log.h"
#include "foundation/sync/ServiceScope.h"
#include "tavdex/nyx.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace tavdex {

/// In place of a call text, for an export that writes no trace.
struct Untraced
{};

/// `Admission` keeps the services in place while the frame lives. When it is refused, the export answers
/// ERROR_INVALID_FUNCTION and neither checks nor runs anything.
template <class Admission>
class ExportFrame : NonCopyable
{
public:
    explicit ExportFrame(Untraced) noexcept {}

    template <class... Pieces>
    explicit ExportFrame(const Pieces&... callText) noexcept
    {
        if (admission_)
            trace_.emplace(callText...);
    }

    /// The first check that fails is the export's answer.
    [[nodiscard]] ExportFrame& require(bool holds, Status otherwise = ERROR_INVALID_PARAMETER) noexcept
    {
        if (!holds && refusal_ == ERROR_SUCCESS)
            refusal_ = otherwise;
        return *this;
    }

    /// Runs the operation, unless the call was refused. The exit line shows its status and then the `outputs`, which
    /// are read after it has returned, and not at all when it throws.
    template <class Operation, class... Pieces>
    [[nodiscard]] Status run(Operation operation, const Pieces&... outputs) noexcept
    {
        bool returned = false;
        const Status status = refusal_ != ERROR_SUCCESS ? refusal_ : statusOf([&] {
            const auto answer = operation();
            returned = true;
            return answer;
        });
        if (!trace_)
            return status;
        if (returned && sizeof...(outputs) != 0)
            return trace_->result(status, outputs...);
        return trace_->result(status);
    }

    /// The call's trace, for detail lines. Only inside the operation of a frame that has a call text.
    TracedCall& trace() { return *trace_; }

private:
    Admission admission_;
    Status refusal_ = admission_ ? ERROR_SUCCESS : ERROR_INVALID_FUNCTION;
    std::optional<TracedCall> trace_;
};

/// With a call text of its own.
using Export = ExportFrame<ServiceScope>;

/// The same, for the exports that also work outside the initialized span.
using InstallerExport = ExportFrame<InstallerScope>;

/// "NyxName() clientId=12", and any further pieces.
class ClientExport : public Export
{
public:
    template <class... Pieces>
    ClientExport(const char* name, ClientId client, const Pieces&... more) noexcept
        : Export(name, "() clientId=", client, more...)
    {}
};

/// "NyxName(7) clientId=12", and any further pieces. Handle 0 answers ERROR_INVALID_HANDLE.
class DeviceExport : public Export
{
public:
    template <class... Pieces>
    DeviceExport(const char* name, ClientId client, DeviceHandle handle, const Pieces&... more) noexcept
        : Export(name, "(", handle, ") clientId=", client, more...)
    {
        static_cast<void>(require(handle != 0, ERROR_INVALID_HANDLE));
    }

    DeviceExport(Untraced, DeviceHandle handle) noexcept : Export(Untraced{})
    {
        static_cast<void>(require(handle != 0, ERROR_INVALID_HANDLE));
    }
};

// Pieces that show what an operation wrote through the client's pointers.

inline auto outNumber(const std::uint32_t* number)
{
    return [=] { return *number; };
}

/// As many bytes as `needed` says, and never more than the buffer holds.
inline auto outBytes(const void* buffer, std::uint32_t size, const std::uint32_t* needed)
{
    return [=] { return HexBytes{{static_cast<const std::uint8_t*>(buffer), buffer ? std::min(size, *needed) : 0}}; };
}

/// Up to the terminating zero, and never beyond the buffer.
inline auto outText(const char* buffer, std::uint32_t size)
{
    return [=] { return untilZero({buffer, buffer ? size : 0}); };
}

} // namespace tavdex
