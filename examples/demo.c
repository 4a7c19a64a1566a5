/* A tour of the client API on the simulated devices: find them, print, scan, and hear from a HID and a card reader. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tavdex/nyx.h>

#define CHECK(call) check(call, #call)

typedef NyxStatus Enumerate(NyxClientId, const char* transport, const char* filter, NyxEnumCallback);

static NyxClientId client;

static void check(NyxStatus status, const char* call)
{
    if (status != ERROR_SUCCESS) {
        fprintf(stderr, "%s failed with error %u\n", call, status);
        exit(EXIT_FAILURE);
    }
}

/* Callbacks come on the library's threads. They gather a text here, and say when it is complete. */

static char received[256];
static HANDLE complete;

static void receive(const void* bytes, size_t size)
{
    const size_t length = strlen(received);
    snprintf(received + length, sizeof received - length, "%.*s", (int)size, (const char*)bytes);
}

static void showReceived(const char* what, NyxHandle device)
{
    CHECK(WaitForSingleObject(complete, 60000));
    printf("%s %u: \"%s\"\n", what, device, received);
    received[0] = '\0';
}

/* The simulator's stand-in for a person at a device, who presses its button, inserts a card or sends a page. */
static void useDevice(NyxHandle device)
{
    char parameters[64];
    snprintf(parameters, sizeof parameters, "<UseDevice>%u</UseDevice>", device);
    CHECK(NyxDiscovery(client, NYX_ALL_TRANSPORT, parameters));
}

/* Finding */

static NyxHandle found[16];
static size_t foundCount;

static void onFound(NyxClientId client, NyxHandle device)
{
    (void)client;
    if (foundCount < ARRAYSIZE(found))
        found[foundCount++] = device;
}

/* Lists the devices of a family, and answers the first. */
static NyxHandle find(Enumerate* enumerate, const char* family)
{
    char filter[64];
    snprintf(filter, sizeof filter, "<Device>%s</Device>", family);
    foundCount = 0;
    CHECK(enumerate(client, NYX_ALL_TRANSPORT, filter, onFound));
    check(foundCount != 0 ? ERROR_SUCCESS : ERROR_NOT_FOUND, family);

    printf("Found %s:", family);
    for (size_t i = 0; i < foundCount; ++i)
        printf(" %u", found[i]);
    printf("\n");
    return found[0];
}

/* Printing */

static void print(NyxHandle printer)
{
    static const uint8_t page[] = "Hello from Tavdex\f";
    char port[128];
    uint32_t needed, written;

    CHECK(NyxOpenPrinter(client, printer));
    CHECK(NyxGetStringPrinter(client, printer, NYX_PROPERTY_PORTNAME, port, sizeof port, &needed));
    CHECK(NyxStartJobPrinter(client, printer, 1, "Demo printer", "demo-pc", "Greeting", "demo"));
    CHECK(NyxWritePrinter(client, printer, page, sizeof page - 1, &written));
    CHECK(NyxEndJobPrinter(client, printer));
    CHECK(NyxClosePrinter(client, printer));
    printf("Printed %u bytes on printer %u at %s\n", written, printer, port);
}

/* Scanning */

/* An all-in-one's scanner sends records: a header whose last byte is a status, and a band of the page. */
static void onScanRecord(NyxClientId client, uint32_t reserved, NyxHandle scanner, uint32_t mask, const uint8_t* bytes,
                         uint32_t size)
{
    (void)client, (void)reserved, (void)scanner, (void)mask;
    enum { kHeaderSize = 9, kScanDone = 1 };
    if (size < kHeaderSize)
        return;
    receive(bytes + kHeaderSize, size - kHeaderSize);
    if (bytes[kHeaderSize - 1] == kScanDone)
        SetEvent(complete);
}

/* A network scanner sends a document, whose own format tells where it ends: the simulator's, with a full stop. */
static void onScanData(NyxClientId client, uint32_t reserved, NyxHandle scanner, uint32_t mask, const uint8_t* bytes,
                       uint32_t size)
{
    (void)client, (void)reserved, (void)scanner, (void)mask;
    receive(bytes, size);
    if (size != 0 && bytes[size - 1] == '.')
        SetEvent(complete);
}

static void scan(NyxHandle scanner, NyxScannerDataCallback callback, BOOL startsAtDevice)
{
    CHECK(NyxOpenScanner(client, scanner));
    CHECK(NyxRegisterForAsyncDataScanner(client, scanner, 1, callback));
    CHECK(NyxStartJobScanner(client, scanner, ""));
    if (startsAtDevice)
        useDevice(scanner);
    showReceived("Scanned on scanner", scanner);
    CHECK(NyxEndJobScanner(client, scanner));
    CHECK(NyxUnregisterForAsyncDataScanner(client, scanner));
    CHECK(NyxCloseScanner(client, scanner));
}

/* Reports */

static void onHidReport(NyxClientId client, NyxHandle hid, const uint8_t* bytes, uint32_t size)
{
    (void)client, (void)hid;
    receive(bytes, size);
    SetEvent(complete);
}

static void hearButton(NyxHandle hid)
{
    CHECK(NyxOpenHid(client, hid));
    CHECK(NyxRegisterForReportsHid(client, hid, onHidReport));
    useDevice(hid);
    showReceived("Report from HID", hid);
    CHECK(NyxUnregisterForReportsHid(client, hid));
    CHECK(NyxCloseHid(client, hid));
}

static void onCardReport(const char* report)
{
    receive(report, strlen(report));
    SetEvent(complete);
}

static void hearCard(NyxHandle reader)
{
    CHECK(NyxOpenCardReader(client, reader));
    CHECK(NyxRegisterForReportsCardReader(client, onCardReport));
    useDevice(reader);
    showReceived("Report from card reader", reader);
    CHECK(NyxUnregisterForReportsCardReader(client));
    CHECK(NyxCloseCardReader(client, reader));
}

int main(void)
{
    complete = CreateEventA(NULL, FALSE, FALSE, NULL);

    /* A product's installer does this once, along with what demo.reg holds. */
    CHECK(NyxInstall());
    CHECK(NyxAddTransport("tvdxusb1.dll"));
    CHECK(NyxAddTransport("tvdx_ip1.dll"));

    CHECK(NyxInitialize());
    CHECK(NyxGetClientId(&client));
    CHECK(NyxDiscovery(client, NYX_ALL_TRANSPORT, ""));

    const NyxHandle aioPrinter = find(NyxEnumPrinters, NYX_FAMILY_KEL_PRINTER);
    const NyxHandle laserPrinter = find(NyxEnumPrinters, NYX_FAMILY_ORV_PRINTER);
    const NyxHandle aioScanner = find(NyxEnumScanners, NYX_FAMILY_KEL_SCANNER);
    const NyxHandle networkScanner = find(NyxEnumScanners, NYX_FAMILY_ORV_SCANNER);
    const NyxHandle hid = find(NyxEnumHids, NYX_FAMILY_KEL_HID);
    const NyxHandle cardReader = find(NyxEnumCardReaders, NYX_FAMILY_KEL_CARD_READER);

    print(aioPrinter);
    print(laserPrinter);
    scan(aioScanner, onScanRecord, FALSE);
    scan(networkScanner, onScanData, TRUE);
    hearButton(hid);
    hearCard(cardReader);

    CHECK(NyxUninitialize());
    CloseHandle(complete);
    return EXIT_SUCCESS;
}
