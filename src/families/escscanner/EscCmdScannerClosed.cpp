#include "families/escscanner/EscCmdScannerStates.h"
#include "foundation/ScopeExit.h"
#include "foundation/log/Log.h"
#include "plugins/interpreters/Interpreters.h"
#include "tasks/BidiTask.h"

namespace tavdex {
namespace {

constexpr Milliseconds kPowerOnTimeout = 30'000;

} // namespace

constinit EscCmdScannerClosed EscCmdScannerClosed::instance;

Status EscCmdScannerClosed::doOpen(EscCmdScanner& scanner)
{
    TracedCall trace("EscCmdScannerClosed::doOpen(handle=", scanner.getHandle(), ")");
    const BorrowedConnection bidi(scanner, connection::Bidi);
    if (const Status status = bidi.open())
        return trace.result(status);
    ScopeExit closeAgain([&] { ignoreFailure([&] { bidi.close(); }); });

    // A scanner that does not answer this opens all the same.
    Data reply;
    scanner.setTempBidiTimeout(kPowerOnTimeout);
    BidiTask(scanner, *bidi, describeCommand(interpreter::Esc, "HDevScanPowerOn"), reply).doExecute();

    closeAgain.dismiss();
    bidi.persist(true);
    scanner.setOpenCount(1);
    scanner.setState(EscCmdScannerOpen::instance);
    return trace.result(ERROR_SUCCESS);
}

Status EscCmdScannerClosed::doClose(EscCmdScanner& scanner)
{
    logDetail("EscCmdScannerClosed::doClose(handle=", scanner.getHandle(), ")");
    return ERROR_SUCCESS;
}

void EscCmdScannerClosed::doEnterState(EscCmdScanner& scanner)
{
    EscCmdScannerState::doEnterState(scanner);
    scanner.setOpenCount(0);
}

} // namespace tavdex
