#include "api/system/System.h"
#include "api/system/UsbIdentity.h"
#include "foundation/CopyOut.h"
#include "foundation/log/Log.h"
#include "foundation/system/Handles.h"
#include "foundation/text/Properties.h"

#include <winioctl.h>
// It leans on the header above.
#include <usbscan.h>

#include <algorithm>

namespace tavdex {
namespace {

Status readScannerIdentity(const std::string& path, UsbIdentity& identity)
{
    const UniqueHandle scanner =
        adoptFile(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
    if (!scanner) {
        const Status error = GetLastError();
        logDetail("nyxGetWiaScannerInfo()CreateFile Failed error=", error);
        return error;
    }

    const auto askDriver = [&](UsbDescriptorRequest wanted, std::span<std::uint8_t> answer,
                               std::uint32_t& returned) -> Status {
        USBSCAN_GET_DESCRIPTOR request{wanted.type, wanted.index, wanted.languageId};
        DWORD count = 0;
        if (!DeviceIoControl(scanner.get(), static_cast<DWORD>(IOCTL_GET_USB_DESCRIPTOR), &request, sizeof request,
                             answer.data(), static_cast<DWORD>(answer.size()), &count, nullptr))
            return GetLastError();
        returned = count;
        return ERROR_SUCCESS;
    };
    return readUsbIdentity(askDriver, identity);
}

} // namespace

Status System::nyxGetWiaScannerInfo(ClientId, const char* properties, char* buffer, std::uint32_t size,
                                    std::uint32_t& needed)
{
    needed = 0;
    const auto path = PropertyAccessor::findString(properties, property::CreateFileName);
    if (!path)
        return ERROR_INVALID_PARAMETER;
    UsbIdentity identity;
    if (const Status status = readScannerIdentity(*path, identity))
        return status;

    std::string info;
    PropertyAccessor::putLong(info, property::Vid, identity.vendorId);
    PropertyAccessor::putLong(info, property::Pid, identity.productId);
    PropertyAccessor::putString(info, property::SerialNumber, identity.serialNumber);
    if (const Status status = copyOut(info, buffer, size, needed))
        return status;
    std::fill(buffer + needed, buffer + size, '\0');
    return ERROR_SUCCESS;
}

} // namespace tavdex
