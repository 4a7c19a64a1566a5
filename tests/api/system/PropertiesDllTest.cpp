#include "support/ChildProcess.h"
#include "support/LibraryFixture.h"
#include "support/SpoolerPrinter.h"

namespace tavdex::test {
namespace {

using namespace testing;

/// Answers what setting the port of the all-in-one printer answered in a process of its own.
const ChildProcess::Role portSetter("portSetter", [](const std::string& port) {
    NyxInitialize();
    ClientId id = 0;
    NyxGetClientId(&id);
    const Status status = NyxSetStringPrinter(id, kAioPrinter, NYX_PROPERTY_PORTNAME, port.c_str());
    NyxUninitialize();
    return static_cast<int>(status);
});

/// Answers what deleting the all-in-one printer answered in a process of its own.
const ChildProcess::Role printerDeleter("printerDeleter", [](const std::string&) {
    NyxInitialize();
    ClientId id = 0;
    NyxGetClientId(&id);
    const Status status = NyxDeletePrinter(id, kAioPrinter);
    NyxUninitialize();
    return static_cast<int>(status);
});

std::size_t countOf(std::string_view text, std::string_view piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

class PropertyExports : public LibraryFixture
{
protected:
    using Number = std::pair<Status, std::uint32_t>;

    static Number getLong(decltype(NyxGetLongHid)& getter, DeviceHandle handle, const char* key)
    {
        std::uint32_t value = 99;
        const Status status = getter(client, handle, key, &value);
        return {status, value};
    }

    static std::string writeableKey(const char* name, const char* type)
    {
        return compose("<Name>", name, "</Name><Type>", type, "</Type>", "<Access>Writeable</Access>");
    }

    /// The key of each type that a setter takes.
    using KeyOfType = std::function<std::string(const char* type)>;

    /// The setters of printers and scanners, each given the key of its type, answer `expected`.
    static void expectEverySetterAnswers(Status expected, const KeyOfType& key)
    {
        const std::uint8_t byte = 1;
        EXPECT_EQ(NyxSetLongPrinter(client, kPlainLaser, key("Long").c_str(), 999), expected);
        EXPECT_EQ(NyxSetStringPrinter(client, kPlainLaser, key("String").c_str(), "999"), expected);
        EXPECT_EQ(NyxSetByteArrayPrinter(client, kPlainLaser, key("ByteArray").c_str(), &byte, 1), expected);
        EXPECT_EQ(NyxSetStringScanner(client, kEscScanner, key("String").c_str(), "999"), expected);
    }

    /// The setters of printers and scanners, of every type, answer that the key is invalid.
    static void expectEverySetterRefuses(const char* name)
    {
        SCOPED_TRACE(name);
        expectEverySetterAnswers(ERROR_INVALID_PARAMETER, [&](const char* type) { return writeableKey(name, type); });
    }

    /// Neither the laser printer nor the store of it or of the scanner has heard of a change.
    void expectNothingChanged() const
    {
        EXPECT_THAT(simulator[kPlainLaser].take(), IsEmpty());
        EXPECT_EQ(registry::storedDevice("PrinterStore", kPlainLaser), simulator[kPlainLaser].properties());
        EXPECT_EQ(registry::storedDevice("ScannerStore", kEscScanner), simulator[kEscScanner].properties());
    }

    static Number networkConnectionWith(const std::string& cacheReply)
    {
        registry::setValue(kSharedKey + "PrinterCache", "101", REG_BINARY, asBytes(cacheReply).subspan(8));
        return getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_NETWORK_CONNECTION);
    }
};

TEST_F(PropertyExports, ReadTheStoreOfTheirKindWithoutTouchingTheDevice)
{
    EXPECT_EQ(getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_VID), Number(ERROR_SUCCESS, kVid));
    EXPECT_EQ(getLong(NyxGetLongScanner, kEscScanner, NYX_PROPERTY_HANDLE), Number(ERROR_SUCCESS, kEscScanner));
    EXPECT_EQ(getLong(NyxGetLongHid, kHid, NYX_PROPERTY_PORTNAME), Number(ERROR_DATATYPE_MISMATCH, 0));
    EXPECT_EQ(getLong(NyxGetLongHid, kHid, NYX_PROPERTY_NETWORK_CONNECTION), Number(ERROR_NOT_FOUND, 0));
    EXPECT_EQ(getLong(NyxGetLongHid, kAioPrinter, NYX_PROPERTY_VID), Number(ERROR_NOT_FOUND, 0));
    EXPECT_EQ(getString(NyxGetStringScanner, kEscScanner, NYX_PROPERTY_SCANNER_MODEL), ok(kAioMachine.model));
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_VID), failed(ERROR_DATATYPE_MISMATCH));

    wchar_t wide[5];
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetWideStringPrinter(client, kNpaLaser, NYX_PROPERTY_TRANSPORT, wide, sizeof wide, &needed), 0);
    EXPECT_STREQ(wide, L"IPv4");

    EXPECT_EQ(simulator.counts(Simulator::Usb1).initialized, 0);
}

TEST_F(PropertyExports, GiveTheWholeTextOfAPrinterOrScannerAsItsTransportString)
{
    const char* key = NYX_PROPERTY_TRANSPORT_STRING;
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, key), ok(simulator[kAioPrinter].properties()));
    EXPECT_EQ(getString(NyxGetStringScanner, kEscScanner, key), ok(simulator[kEscScanner].properties()));
    EXPECT_EQ(getString(NyxGetStringHid, kHid, key), failed(ERROR_NOT_FOUND));
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_TRANSPORT_STRING " "), failed(ERROR_NOT_FOUND));
}

TEST_F(PropertyExports, NameThePrintQueueThatLeadsToTheDevice)
{
    registry::setLong(kLocalKey + "Filters", "Filtering", 0);
    const SpoolerPrinter attic("Attic", kPlainLaserMachine.port);
    const SpoolerPrinter office("Office", kAioMachine.port);

    const char* key = NYX_PROPERTY_PRINTEROBJECTNAME;
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, key), ok("Office"));
    EXPECT_EQ(getString(NyxGetStringScanner, kEscScanner, key), ok("Office"));
    EXPECT_EQ(getString(NyxGetStringHid, kHid, key), ok("Office"));
    EXPECT_EQ(getString(NyxGetStringPrinter, kNpaLaser, key), ok(""));
}

TEST_F(PropertyExports, TakeTheNetworkConnectionFromTheStoredCache)
{
    EXPECT_EQ(getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_NETWORK_CONNECTION),
              Number(ERROR_FILE_NOT_FOUND, 0));
    EXPECT_EQ(networkConnectionWith(npa::cacheReply({{17, "x"}, {1400, "\2\1"}})), Number(ERROR_SUCCESS, 2));
    EXPECT_EQ(networkConnectionWith(npa::cacheReply({{17, "x"}})), Number(ERROR_NOT_FOUND, 0));
    EXPECT_EQ(networkConnectionWith(npa::cacheReply({{1400, ""}, {1401, "x"}})), Number(ERROR_NOT_FOUND, 0));
    EXPECT_EQ(networkConnectionWith(std::string(8 + 2049, 'x')), Number(ERROR_INSUFFICIENT_BUFFER, 0));
}

TEST_F(PropertyExports, SetAPropertyOfAPrinterThatNobodyHasOpen)
{
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB, 1), ERROR_SUCCESS);
    EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, NYX_PROPERTY_PORTNAME, "Hall"), ERROR_SUCCESS);
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_VID, 1), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB), Number(ERROR_SUCCESS, 1));
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME), ok("Hall"));
    EXPECT_EQ(NyxDeletePrinter(client, kAioPrinter), ERROR_SUCCESS);
}

TEST_F(PropertyExports, NeverChangeWhatOnlyDiscoveryOrTheLibraryWrites)
{
    ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
    // Whatever access the caller claims for it: what is read-only to clients, what a transport reports, and what the
    // library itself keeps in a device's text.
    for (const char* name :
         {"Handle", "Device", "Transport", "Vid", "Pid", "SerialNumber", "CreateFileName", "Online", "TransportString",
          "Printerobjectname", "PersistedPrinterCache", "1284DeviceId", "Unverified", "TransportType", "Listening",
          "MaxWritePacketSize", "NpaRevisionLevel", "HttpPostSecureFlag", "HttpPostPassword"})
        expectEverySetterRefuses(name);

    expectNothingChanged();
    EXPECT_EQ(NyxEnumPrinters(client, NYX_ALL_TRANSPORT, nullptr, onDevice), ERROR_SUCCESS);
    EXPECT_THAT(events.take(), ElementsAre("found 101", "found 102", "found 20001"));
    EXPECT_EQ(NyxOpenPrinter(client, kPlainLaser), ERROR_SUCCESS);
    simulator[kPlainLaser].take();

    // A name that the library does not know is the printer's own.
    EXPECT_EQ(NyxSetLongPrinter(client, kPlainLaser, writeableKey("Colour", "Long").c_str(), 3), ERROR_SUCCESS);
    EXPECT_THAT(simulator[kPlainLaser].take(), ElementsAre("setProperty Colour=3"));
    EXPECT_EQ(getLong(NyxGetLongPrinter, kPlainLaser, writeableKey("Colour", "Long").c_str()),
              Number(ERROR_SUCCESS, 3));
}

TEST_F(PropertyExports, ChangeNothingForADescriptorOfAnotherType)
{
    ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
    const std::string lowerCase = NYX_DESCRIPTOR("TrueEndOfJob", "long", "Writeable");
    const std::uint8_t byte = 1;
    const std::pair<Status, const char*> answers[] = {
        {NyxSetLongPrinter(client, kPlainLaser, NYX_PROPERTY_PORTNAME, 1), "Portname as a number"},
        {NyxSetLongPrinter(client, kPlainLaser, NYX_PROPERTY_TRIPLET_JOB_ID, 1), "job id as a number"},
        {NyxSetLongPrinter(client, kPlainLaser, lowerCase.c_str(), 1), "type \"long\" as a number"},
        {NyxSetStringPrinter(client, kPlainLaser, NYX_PROPERTY_TEOJ_DURATION, "1"), "a number as a text"},
        {NyxSetStringPrinter(client, kPlainLaser, NYX_PROPERTY_KEL_LOCK_VERSION, "1"), "lock version as a text"},
        {NyxSetStringPrinter(client, kPlainLaser, lowerCase.c_str(), "1"), "type \"long\" as a text"},
        {NyxSetByteArrayPrinter(client, kPlainLaser, NYX_PROPERTY_KEL_LOCK_VERSION, &byte, 1), "lock version as bytes"},
        {NyxSetByteArrayPrinter(client, kPlainLaser, NYX_PROPERTY_PORTNAME, &byte, 1), "Portname as bytes"},
        {NyxSetByteArrayPrinter(client, kPlainLaser, lowerCase.c_str(), &byte, 1), "type \"long\" as bytes"},
        {NyxSetStringScanner(client, kEscScanner, NYX_PROPERTY_TRUE_END_OF_JOB, "1"), "a number to a scanner"},
    };
    for (const auto& [status, what] : answers)
        EXPECT_EQ(status, ERROR_DATATYPE_MISMATCH) << what;
    expectNothingChanged();

    // The commands among the keys are no properties, and take their numbers as text.
    EXPECT_EQ(NyxSetStringPrinter(client, kPlainLaser, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "5"), ERROR_SUCCESS);
    EXPECT_EQ(NyxSetStringScanner(client, kEscScanner, NYX_PROPERTY_TEMP_BIDI_TIMEOUT, "5"), ERROR_SUCCESS);
}

TEST_F(PropertyExports, RefuseToSetByADescriptorWithoutAName)
{
    ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
    // A reader takes none of these for the name of a property, but the removal of an element takes the first for
    // "Handle".
    for (const char* name : {"<Name>Handle</Name >", "<NAME>Portname</NAME>", "", "<Name/>", "<Name></Name>"}) {
        SCOPED_TRACE(name);
        const auto key = [&](const char* type) {
            return compose(name, "<Type>", type, "</Type><Access>Writeable</Access>");
        };
        expectEverySetterAnswers(ERROR_INVALID_PARAMETER, key);
        EXPECT_EQ(getLong(NyxGetLongPrinter, kPlainLaser, key("Long").c_str()), Number(ERROR_NOT_FOUND, 0));
        EXPECT_EQ(getString(NyxGetStringScanner, kEscScanner, key("String").c_str()), failed(ERROR_NOT_FOUND));
    }
    expectNothingChanged();
}

TEST_F(PropertyExports, TakeNoValueThatHoldsATag)
{
    const std::string before = registry::storedDevice("PrinterStore", kAioPrinter).value();
    // Each holds what a reader of the text, or the removal of an element when another property is set, would take for
    // a tag: its own closing one, another's, or the start of another element.
    const std::pair<const char*, const char*> forged[] = {
        {NYX_PROPERTY_IPV6_ADDRESSES, "x</Ipv6Addresses ><Handle>999</Handle>"},
        {NYX_PROPERTY_PORTNAME, "x</Portname\t><Device>KelScanner</Device><Transport>IPv4</Transport>"},
        {NYX_PROPERTY_IPV6_ADDRESSES, "fe80::1</Portname >fe80::2"},
        {NYX_PROPERTY_PORTNAME, "USB001</Portname\r\n>"},
        {NYX_PROPERTY_PORTNAME, "<Handle>999"},
        {NYX_PROPERTY_PORTNAME, "USB001</Vid>"},
        {NYX_PROPERTY_PORTNAME, "USB001<Vid/"},
        {NYX_PROPERTY_PORTNAME, "USB001<Vid x"},
        {NYX_PROPERTY_PORTNAME, "USB001<Printer Model"},
    };
    for (const auto& [key, value] : forged)
        EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, key, value), ERROR_INVALID_PARAMETER) << value;
    EXPECT_THAT(simulator[kAioPrinter].take(), IsEmpty());
    EXPECT_EQ(registry::storedDevice("PrinterStore", kAioPrinter), before);

    // What reads as no tag keeps its bytes, also when another property is set after it.
    for (const char* value : {"1 < 2", "a<b", "a <= b", "<>", "x>y", "&lt;Handle>"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, NYX_PROPERTY_IPV6_ADDRESSES, value), ERROR_SUCCESS);
        EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, NYX_PROPERTY_PORTNAME, "Hall"), ERROR_SUCCESS);
        EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_IPV6_ADDRESSES), ok(value));
    }
    const std::string stored = registry::storedDevice("PrinterStore", kAioPrinter).value();
    for (const char* name : {"Handle", "Device", "Transport", "Portname", "Ipv6Addresses"}) {
        EXPECT_EQ(countOf(stored, compose("<", name)), 1) << name << " in " << stored;
        EXPECT_EQ(countOf(stored, compose("</", name)), 1) << name << " in " << stored;
    }
}

TEST_F(PropertyExports, NoNameTakesTheTagsOfALongerOneThatBeginsWithIt)
{
    // The removal of every "Printer" element would take "<Printer Model>" for one with an attribute.
    const std::string before = registry::storedDevice("PrinterStore", kAioPrinter).value();
    EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, writeableKey("Printer", "String").c_str(), "x"),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, writeableKey("Printer", "Long").c_str(), 1),
              ERROR_INVALID_PARAMETER);
    EXPECT_THAT(simulator[kAioPrinter].take(), IsEmpty());
    EXPECT_EQ(registry::storedDevice("PrinterStore", kAioPrinter), before);

    EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, writeableKey("Model", "String").c_str(), "x"), ERROR_SUCCESS);
    const std::string model = NYX_DESCRIPTOR("Printer Model", "String", "ReadOnly");
    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, model.c_str()), ok(kAioMachine.model));
}

TEST_F(PropertyExports, WhatAnotherProcessSetsIsNotUndoneByWhatThisOneSets)
{
    ASSERT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
    ASSERT_EQ(ChildProcess(portSetter, "Hall").wait(), ERROR_SUCCESS);

    const std::uint8_t jobId[] = {1, 2, 3, 4};
    EXPECT_EQ(NyxSetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID, jobId, sizeof jobId),
              ERROR_SUCCESS);
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB, 1), ERROR_SUCCESS);
    EXPECT_EQ(NyxClosePrinter(client, kAioPrinter), ERROR_SUCCESS);

    EXPECT_EQ(getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME), ok("Hall"));
    EXPECT_EQ(getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_TRUE_END_OF_JOB), Number(ERROR_SUCCESS, 1));
    std::uint8_t stored[8]{};
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID, stored, sizeof stored, &needed),
              ERROR_SUCCESS);
    EXPECT_THAT(std::span(stored, needed), ElementsAreArray(jobId));
}

TEST_F(PropertyExports, RefuseANameThatWouldBeReadAsMarkup)
{
    ASSERT_EQ(NyxOpenScanner(client, kEscScanner), ERROR_SUCCESS);
    // Written out, each would put something else into the stored text than the property it names.
    for (const char* name : {"Handle>999</Handle><X", "Portname/", "Port\"name", "Port&name", "Port\nname"}) {
        expectEverySetterRefuses(name);
        SCOPED_TRACE(name);
        const std::string longKey = writeableKey(name, "Long");
        EXPECT_EQ(getLong(NyxGetLongPrinter, kPlainLaser, longKey.c_str()), Number(ERROR_INVALID_PARAMETER, 0));
        EXPECT_EQ(getLong(NyxGetLongHid, kHid, longKey.c_str()), Number(ERROR_INVALID_PARAMETER, 0));
        EXPECT_EQ(getString(NyxGetStringScanner, kEscScanner, writeableKey(name, "String").c_str()),
                  failed(ERROR_INVALID_PARAMETER));
    }

    // A reader would take the rest for an attribute of the element "Handle", so only a getter may name it.
    const std::string attributed = NYX_DESCRIPTOR("Handle x", "Long", "Writeable");
    EXPECT_EQ(NyxSetLongPrinter(client, kPlainLaser, attributed.c_str(), 999), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(getLong(NyxGetLongPrinter, kPlainLaser, attributed.c_str()), Number(ERROR_NOT_FOUND, 0));
    expectNothingChanged();
}

TEST_F(PropertyExports, APrinterThatAnotherProcessDeletedStaysDeleted)
{
    ASSERT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_SUCCESS);
    ASSERT_EQ(ChildProcess(printerDeleter).wait(), ERROR_SUCCESS);

    // What only the store holds is not set, and the answer is that of a printer that no store holds.
    constexpr DeviceHandle kNeverStored = 999;
    const std::uint8_t jobId[] = {1, 2, 3, 4};
    EXPECT_EQ(NyxSetLongPrinter(client, kNeverStored, NYX_PROPERTY_NPA_WRAP_VERSION, 2), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_NPA_WRAP_VERSION, 2), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxSetLongPrinter(client, kAioPrinter, NYX_PROPERTY_KEL_LOCK_VERSION, 2), ERROR_INVALID_HANDLE);
    EXPECT_EQ(NyxSetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID, jobId, sizeof jobId),
              ERROR_INVALID_HANDLE);
    // The printer itself took this one.
    EXPECT_EQ(NyxSetStringPrinter(client, kAioPrinter, NYX_PROPERTY_PORTNAME, "Hall"), ERROR_SUCCESS);
    EXPECT_EQ(NyxClosePrinter(client, kAioPrinter), ERROR_SUCCESS);

    EXPECT_EQ(getLong(NyxGetLongPrinter, kAioPrinter, NYX_PROPERTY_NPA_WRAP_VERSION), Number(ERROR_NOT_FOUND, 0));
    EXPECT_EQ(NyxOpenPrinter(client, kAioPrinter), ERROR_INVALID_HANDLE);
}

} // namespace
} // namespace tavdex::test
