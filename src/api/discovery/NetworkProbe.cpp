// The library's one use of the network discovery component's queries.

#include "api/discovery/DiscoveryManager.h"
#include "foundation/ScopeExit.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "netdiscovery/Component.h"
#include "netdiscovery/Elements.h"

namespace tavdex {
namespace {

constexpr char kVerifyingMethod[] = "hcpDiscoverer";
constexpr char kProbeTimeout[] = "2000";

/// The records of all who answered, each with its terminating zero.
std::string readAnswers()
{
    char tooSmall = 0;
    std::uint32_t needed = 0;
    if (netdiscovery::Enumerate(&tooSmall, sizeof tooSmall, &needed, "") != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::string answers(needed, '\0');
    netdiscovery::Enumerate(answers.data(), needed, &needed, "");
    return answers;
}

} // namespace

Status DiscoveryManager::parseDiscoveryParameters(const std::string& parameters)
{
    const auto address = PropertyAccessor::findString(parameters, property::Address);
    if (!address || PropertyAccessor::findString(parameters, property::DiscoveryMethod) != kVerifyingMethod)
        return ERROR_SUCCESS;
    // The address goes into the text of the probe, whose time-out also holds for the later discoveries of the
    // process: a tag in it could end its element and set another time-out, or probe other addresses.
    if (holdsXmlTag(*address))
        return ERROR_INVALID_PARAMETER;

    const std::string probe = makeXmlElement(netdiscovery::element::UnicastAddress, *address) +
                              makeXmlElement(netdiscovery::element::Timeout, kProbeTimeout);
    netdiscovery::Initialize(nullptr);
    const ScopeExit uninitialize([] { netdiscovery::Uninitialize(); });
    if (netdiscovery::Discover(probe.c_str()) != ERROR_SUCCESS)
        return ERROR_SUCCESS;

    const std::string answers = readAnswers();
    if (answers.empty())
        return ERROR_NOT_FOUND;
    const auto twain = findXmlElement(answers, netdiscovery::element::TwainSupported);
    return twain && !twain->starts_with("false") ? ERROR_SUCCESS : ERROR_NOT_SUPPORTED;
}

} // namespace tavdex
