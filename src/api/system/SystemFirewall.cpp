#include "api/system/SecurityManagerLibrary.h"
#include "api/system/System.h"
#include "foundation/com/Firewall.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/system/Paths.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"

namespace tavdex {
namespace {

/// Only devices on the network have handles from here on, and only they need the firewall opened.
constexpr DeviceHandle kFirstNetworkHandle = 0x4000;
constexpr std::size_t kTransportStringSize = 2048;

constexpr char kRequestTemplate[] =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    "<SecMgr><Process></Process><Protocol></Protocol><Port></Port><Reason></Reason><ReasonOther></ReasonOther>"
    "<Series></Series><Vendor></Vendor><Device></Device><HALInfo><Path></Path><TopicID></TopicID></HALInfo>"
    "<HelpInfo><FilePath></FilePath><TopicID></TopicID></HelpInfo></SecMgr>";

/// The request is real XML, and what a device says of itself must not add elements to it.
std::string escapeXmlText(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        if (character == '&')
            escaped += "&amp;";
        else if (character == '<')
            escaped += "&lt;";
        else if (character == '>')
            escaped += "&gt;";
        else
            escaped += character;
    }
    return escaped;
}

std::string makeRequest(std::string_view transportString, const char* modelElement, const char* deviceType)
{
    std::string request = kRequestTemplate;
    std::string inner;
    getXmlElement(request, "SecMgr", inner);

    const auto put = [&](const char* name, std::string_view value) {
        setXmlElement(inner, name, escapeXmlText(value));
    };
    put("Series", findXmlElement(transportString, modelElement).value_or(""));
    put("Device", deviceType);
    put("Port", findXmlElement(transportString, "TcpPort").value_or(""));
    put("Protocol", "UDP");
    put("Reason", "1");
    put("Process", getModuleFileName(nullptr));

    setXmlElement(request, "SecMgr", inner);
    return request;
}

void requestException(const SecurityManagerLibrary& library, ClientId clientId, DeviceHandle handle,
                      const char* modelElement, const char* deviceType) noexcept
{
    if (!library.isLoaded() || handle < kFirstNetworkHandle)
        return;

    ignoreFailure([&] {
        // A HID's handle is looked up among the scanners too. Where that fails, the manager gets the blank form.
        char transportString[kTransportStringSize] = {};
        std::uint32_t needed = 0;
        const bool known = NyxGetStringScanner(clientId, handle, property::TransportString, transportString,
                                               sizeof transportString, &needed) == ERROR_SUCCESS;
        library.registerProcessPort(known ? makeRequest(transportString, modelElement, deviceType) : kRequestTemplate);
    });
}

} // namespace

void System::registerScannerFirewallException(const SecurityManagerLibrary& library, ClientId clientId,
                                              DeviceHandle handle) noexcept
{
    requestException(library, clientId, handle, "Scanner Model", "Scanner");
}

void System::registerHidFirewallException(const SecurityManagerLibrary& library, ClientId clientId,
                                          DeviceHandle handle) noexcept
{
    requestException(library, clientId, handle, "Printer Model", "HID");
}

bool System::isFirewallModificationAllowed()
{
    TracedCall trace("System::isFirewallModificationAllowed()");
    // Only the product's own programs, which have its local id in their path, may lose their rules.
    const std::string program = toLower(getModuleFileName(nullptr));
    const bool allowed =
        isFirewallManagerAvailable() && !program.empty() && contains(program, Localize::getInstance().getLocalId());
    trace.setResultText(allowed);
    return allowed;
}

void System::removeFirewallExceptions()
{
    if (!isFirewallModificationAllowed())
        return;

    wchar_t program[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    bool enabled = false;
    bool found = false;
    isApplicationAuthorized(program, enabled, found);
    if (found)
        removeFirewallRules(program);
}

} // namespace tavdex
