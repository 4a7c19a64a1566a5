#include "families/escscanner/EscCmdScannerStates.h"

namespace tavdex {

constinit EscCmdScannerEndJobPending EscCmdScannerEndJobPending::instance;

Status EscCmdScannerEndJobPending::doEndJob(EscCmdScanner& scanner)
{
    // On hearing of it, a callback may end the job itself or close the scanner.
    const Stay stay = scanner.getStay();
    if (scanner.beginEndingJob())
        notifyPerformance(scanner, NYX_SCAN_JOB_ENDING);
    return scanner.getStay() == stay ? finishJob(scanner) : ERROR_SUCCESS;
}

void EscCmdScannerEndJobPending::doEnterState(EscCmdScanner& scanner)
{
    EscCmdScannerConnected::doEnterState(scanner);
    notifyPerformance(scanner, NYX_SCAN_ENDED);
}

} // namespace tavdex
