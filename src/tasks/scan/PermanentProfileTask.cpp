#include "tasks/scan/PermanentProfileTask.h"

#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "plugins/HostIdentity.h"
#include "tasks/HostId.h"

namespace tavdex {
namespace {

/// The library's own exchanges belong to no client.
constexpr ClientId kOwnClientId = ownClient::Library;

std::string getHostAddress(Scanner& scanner)
{
    std::string hostInfo;
    scanner.getJobString(property::HostInfo, hostInfo);
    return PropertyAccessor::findString(hostInfo, property::Address).value_or("");
}

/// Stored when it is first needed, so that it outlasts a change of adapters.
Data getHostId()
{
    Data adapter;
    const bool known = NetBiosLibrary::getInstance().getAdapterAddress(adapter) ||
                       IpHelperLibrary::getInstance().getAdapterAddress(adapter);
    return getStoredHostId("UniqueId", Scope::Shared, known ? adapter : drawRandomHostId());
}

/// CDATA cannot hold its own end mark, so the text is split into two sections in the middle of each.
std::string asCdata(std::string text)
{
    constexpr std::string_view kEnd = "]]>";
    constexpr std::string_view kSplitEnd = "]]]]><![CDATA[>";
    for (std::size_t at = text.find(kEnd); at != std::string::npos; at = text.find(kEnd, at + kSplitEnd.size()))
        text.replace(at, kEnd.size(), kSplitEnd);
    return compose("<![CDATA[", text, kEnd);
}

std::string makeProfile(std::string_view parameters)
{
    std::vector<std::string> names;
    listXmlElements(parameters, names);

    std::string data = "SCANTYPE=2";
    for (const std::string& name : names)
        data += compose("&", name, "=", findXmlElement(parameters, name).value_or(""));
    return compose("<Profile version=\"1\">", makeXmlElement("Data", asCdata(data)), "</Profile>");
}

Status readResult(std::string_view reply)
{
    constexpr std::string_view kName = "RESULT";
    const std::size_t name = reply.find(kName);
    if (name == std::string_view::npos)
        return ERROR_SUCCESS;

    const std::string_view rest = reply.substr(std::min(name + kName.size() + 1, reply.size()));
    const std::uint32_t result = parseDecimal(rest.substr(0, rest.find_first_of("&\t\r\n")));
    // Scanners say either 0 or 1 for success.
    return result == 1 ? ERROR_SUCCESS : result;
}

} // namespace

Status PermanentProfileTask::doExecute()
{
    const TracedCall trace("PermanentProfileTask::doExecute()");
    setXmlElement(parameters_, "IPADDRESS", getHostAddress(scanner_));
    setXmlElement(parameters_, "TCPPORT", std::to_string(getPortNumber(Localize::getInstance().getLocalId())));
    setXmlElement(parameters_, "HOST_ID", bytesToHex(getHostId().bytes()));

    Data request(makeProfile(parameters_));
    Data response;
    if (const Status status = exchange_(scanner_, kOwnClientId, request, response))
        return status;
    return readResult(untilZero(asText(response.bytes())));
}

std::int32_t PermanentProfileTask::getPortNumber(std::string_view localId)
{
    constexpr std::int32_t kQvBase = 70'000;
    constexpr std::int32_t kWzBase = 80'000;
    constexpr std::int32_t kOtherBase = 60'000;
    constexpr std::int32_t kWeightOfThirdCharacter = 10;

    const std::string brand = toLower(localId.substr(0, 2));
    const std::int32_t base = brand == "qv" ? kQvBase : brand == "wz" ? kWzBase : kOtherBase;
    const auto at = [&](std::size_t index) {
        return index < localId.size() ? static_cast<std::int8_t>(localId[index]) : 0;
    };
    return base + kWeightOfThirdCharacter * at(2) + at(3) + at(4);
}

} // namespace tavdex
