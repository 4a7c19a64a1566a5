#include "families/cardreader/KelCardReader.h"

#include "devices/FromTransport.h"
#include "devices/Upcalls.h"
#include "families/cardreader/KelCardReaderStates.h"
#include "foundation/log/Log.h"
#include "foundation/system/Spooler.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"

namespace tavdex {
namespace {

/// The first Windows printer whose port begins with that name; empty when there is none.
std::string findPrintObject(const std::string& portName)
{
    if (portName.empty())
        return {};

    std::vector<WindowsPrinter> printers;
    listLocalPrinters(printers);
    for (const WindowsPrinter& printer : printers) {
        if (printer.portName.starts_with(portName))
            return printer.name;
    }
    return {};
}

} // namespace

KelCardReader::KelCardReader()
{
    setHidOrCardReaderState(*this, KelCardReaderClosed::instance);
}

void KelCardReader::doAccept(Data& data)
{
    fromTransport(*this, [&] { notify(data); });
}

Status KelCardReader::doOpen()
{
    return forward(&KelCardReaderState::doOpen);
}

Status KelCardReader::doClose()
{
    return forward(&KelCardReaderState::doClose);
}

Status KelCardReader::doOnConfigurationChange(const std::string& properties)
{
    return fromTransport(*this, [&] {
        const TracedCall trace("KelCardReader::doOnConfigurationChange() handle=", getHandle());
        adoptProperties(properties);
    });
}

Status KelCardReader::doExchangeBidi(Data& request, Data& response)
{
    return forward(&KelCardReaderState::doExchangeBidi, request, response);
}

void KelCardReader::doAcceptReport(const std::string& report)
{
    fromTransport(*this, [&] {
        const std::string portName = PropertyAccessor::findString(getProperties(), property::Portname).value_or("");
        std::string completed = report;
        setXmlElement(completed, "PORTNAME", portName);
        setXmlElement(completed, "PRINTOBJECTNAME", findPrintObject(portName));
        upcall::deliverCardReaderReport(completed);
    });
}

void KelCardReader::doAcceptAsyncData(Data& data)
{
    fromTransport(*this, [&] { upcall::deliverCardReaderData(getHandle(), data); });
}

Status KelCardReader::doRegisterHost()
{
    return forward(&KelCardReaderState::doRegisterHost);
}

Status KelCardReader::doUnregisterHost()
{
    return forward(&KelCardReaderState::doUnregisterHost);
}

} // namespace tavdex
