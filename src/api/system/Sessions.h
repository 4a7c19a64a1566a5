#pragma once

// Short names for the four session tables.

#include "devices/sessions/SessionTable.h"

namespace tavdex {

inline SessionTable<PrinterSession>& printers()
{
    return SessionTable<PrinterSession>::getInstance();
}

inline SessionTable<ScannerSession>& scanners()
{
    return SessionTable<ScannerSession>::getInstance();
}

inline SessionTable<HidSession>& hids()
{
    return SessionTable<HidSession>::getInstance();
}

inline SessionTable<CardReaderSession>& cardReaders()
{
    return SessionTable<CardReaderSession>::getInstance();
}

} // namespace tavdex
