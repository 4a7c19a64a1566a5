#include "support/LibraryFixture.h"

#include "foundation/text/Properties.h"

namespace tavdex::test {
namespace {

using Fixture = InstalledFixture;

std::string withBytes(const std::uint8_t* bytes, std::uint32_t size)
{
    return size == 0 ? "" : " " + Fixture::show(asText({bytes, size}));
}

template <class... Pieces>
void report(ClientId to, const Pieces&... pieces)
{
    std::string line = compose(pieces...);
    if (to != Fixture::client)
        line += to == Fixture::other ? " to other" : compose(" to ", to);

    Fixture::events.add(line);
    if (Fixture::inCallback)
        Fixture::inCallback(line);
}

const char* storeOf(std::string_view family)
{
    if (contains(family, "Printer"))
        return "PrinterStore";
    if (contains(family, "Scanner"))
        return "ScannerStore";
    return contains(family, "Hid") ? "HidStore" : "CardReaderStore";
}

template <class Char, class Call>
Output receive(Call call)
{
    std::string buffer(64 * 1024, '\0');
    std::uint32_t needed = 0;
    if (const Status status = call(reinterpret_cast<Char*>(buffer.data()), buffer.size(), &needed))
        return failed(status);
    return ok(buffer.substr(0, std::is_same_v<Char, char> ? needed - 1 : needed));
}

} // namespace

void PrintTo(const Output& output, std::ostream* stream)
{
    *stream << "status " << output.status << " \"" << Fixture::show(output.value) << '"';
}

void InstalledFixture::onDevice(ClientId to, DeviceHandle handle)
{
    report(to, "found ", handle);
}

void InstalledFixture::onWindowsDevice(ClientId to, DeviceHandle handle, const char* printObject, const char* port)
{
    report(to, "found ", handle, ' ', printObject, ' ', port);
}

void InstalledFixture::onNotification(DeviceHandle handle, std::uint32_t category, std::uint32_t id,
                                      const std::uint8_t* bytes, std::uint32_t size, ClientId to)
{
    report(to, "notification ", handle, ' ', category, ' ', id, withBytes(bytes, size));
}

void InstalledFixture::onAlert(DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size, ClientId to)
{
    report(to, "alert ", handle, withBytes(bytes, size));
}

void InstalledFixture::onScannerData(ClientId to, std::uint32_t reserved, DeviceHandle handle, std::uint32_t mask,
                                     const std::uint8_t* bytes, std::uint32_t size)
{
    EXPECT_EQ(reserved, 0);
    report(to, "scan ", handle, ' ', mask, withBytes(bytes, size));
}

void InstalledFixture::onData(ClientId to, DeviceHandle handle, const std::uint8_t* bytes, std::uint32_t size)
{
    report(to, "data ", handle, withBytes(bytes, size));
}

void InstalledFixture::onCardReport(const char* text)
{
    report(client, "card ", text);
}

std::string InstalledFixture::show(std::string_view bytes)
{
    const bool printable = std::ranges::all_of(bytes, [](char byte) { return byte >= ' ' && byte <= '~'; });
    return printable ? std::string(bytes) : bytesToHex(asBytes(bytes));
}

InstalledFixture::InstalledFixture()
{
    registry::createKey(kLocalKey);
    NyxGetClientId(&client);
    NyxGetClientId(&other);
}

void InstalledFixture::TearDown()
{
    stop();
    inCallback = nullptr;
    events.take();
}

void InstalledFixture::start()
{
    ASSERT_EQ(NyxInitialize(), ERROR_SUCCESS);
    started_ = true;
}

void InstalledFixture::stop()
{
    if (std::exchange(started_, false)) {
        EXPECT_EQ(NyxUninitialize(), ERROR_SUCCESS);
    }
}

void InstalledFixture::store(DeviceHandle handle) const
{
    const std::string properties = simulator[handle].properties();
    registry::storeDevice(storeOf(PropertyAccessor::findString(properties, property::Device).value()), properties);
}

void InstalledFixture::storeCatalog() const
{
    for (const CatalogEntry& device : kCatalog)
        store(device.handle);
}

Output InstalledFixture::getString(StringGetter& getter, DeviceHandle handle, const char* key)
{
    return receive<char>([&](auto... output) { return getter(client, handle, key, output...); });
}

Output InstalledFixture::exchange(Exchange& exchange, DeviceHandle handle, std::string_view request)
{
    return receive<std::uint8_t>(
        [&](auto... output) { return exchange(client, handle, asBytes(request).data(), request.size(), output...); });
}

Output InstalledFixture::getCache(DeviceHandle handle)
{
    return receive<std::uint8_t>([&](auto... output) { return NyxGetCachePrinter(client, handle, output...); });
}

Status InstalledFixture::startJob(DeviceHandle handle, ClientId by)
{
    return NyxStartJobPrinter(by, handle, 7, "Queue", "pc", "letter", "user");
}

Status InstalledFixture::write(DeviceHandle handle, std::string_view block, ClientId by)
{
    std::uint32_t written = 0;
    return NyxWritePrinter(by, handle, asBytes(block).data(), block.size(), &written);
}

} // namespace tavdex::test
