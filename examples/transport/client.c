/* Uses the printer in memory through the library, as any client would, and stops at the first failure. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tavdex/nyx.h>

#define CHECK(call) check(call, #call)

static void check(NyxStatus status, const char* call)
{
    if (status != 0) {
        fprintf(stderr, "%s failed with error %u\n", call, status);
        exit(EXIT_FAILURE);
    }
}

static NyxHandle printer;

static void onPrinter(NyxClientId client, NyxHandle handle)
{
    (void)client;
    printer = handle;
}

static void printPage(NyxClientId client, const char* page)
{
    uint32_t written = 0;
    CHECK(NyxStartJobPrinter(client, printer, 1, "Memory", "my-pc", "Page", "ada"));
    CHECK(NyxWritePrinter(client, printer, (const uint8_t*)page, (uint32_t)strlen(page), &written));
    CHECK(NyxEndJobPrinter(client, printer));
    printf("Printed %u bytes on printer %u\n", written, printer);
}

static void exchange(NyxClientId client, const char* request)
{
    uint8_t reply[64];
    uint32_t needed = 0;
    CHECK(NyxExchangeBidiPrinter(client, printer, (const uint8_t*)request, (uint32_t)strlen(request), reply,
                                 sizeof reply, &needed));
    printf("Asked \"%s\", the printer answered \"%.*s\"\n", request, (int)needed, (const char*)reply);
}

int main(void)
{
    NyxClientId client;
    /* What an installer does once. It reads the transport's name from the module, and lists it. */
    CHECK(NyxInstall());
    CHECK(NyxAddTransport("tvdxusb1.dll"));

    CHECK(NyxInitialize());
    CHECK(NyxGetClientId(&client));
    CHECK(NyxDiscovery(client, NYX_TRANSPORT_USB1, ""));
    CHECK(NyxEnumPrinters(client, NYX_TRANSPORT_USB1, "<Portname>MEMORY1</Portname>", onPrinter));
    check(printer != 0 ? 0 : NYX_ERROR_NOT_FOUND, "finding the printer in memory");

    /* Each open brings the transport a new device. */
    enum { kOpens = 2 };
    for (int open = 0; open < kOpens; ++open) {
        CHECK(NyxOpenPrinter(client, printer));
        printPage(client, "Hello from memory\f");
        exchange(client, "status?");
        CHECK(NyxClosePrinter(client, printer));
    }

    CHECK(NyxDeletePrinter(client, printer));
    return (int)NyxUninitialize();
}
