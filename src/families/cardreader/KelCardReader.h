#pragma once

#include "devices/StateMachine.h"
#include "devices/kinds/CardReader.h"

namespace tavdex {

class KelCardReaderState;

/// The memory-card reader of an all-in-one device. Replies, reports and data arrive on the transport's threads, and are
/// passed on whatever the state and without its lock.
class KelCardReader : public CardReader, public StateMachine<KelCardReader, KelCardReaderState>
{
public:
    KelCardReader();

    using CardReader::doAccept;
    /// A reply, for the task that waits for it.
    void doAccept(Data& data) override;
    Status doOpen() override;
    Status doClose() override;
    /// Takes the new text, but keeps the reader's Handle, Device and Transport.
    Status doOnConfigurationChange(const std::string& properties) override;
    Status doExchangeBidi(Data& request, Data& response) override;
    /// The clients get the report with the reader's port and the Windows printer on that port added.
    void doAcceptReport(const std::string& report) override;
    void doAcceptAsyncData(Data& data) override;
    Status doRegisterHost() override;
    Status doUnregisterHost() override;
};

} // namespace tavdex
