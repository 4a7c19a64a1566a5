/*
 * Checks that MsXml finds texts by path, refuses malformed input, leaves COM as it found it and
 * turns off external fetching in its parser. Most tests pass short literals. The last one
 * registers a class factory in the process, so that the parser MsXml asks for is a document that
 * the test holds and can question afterwards.
 */
#include "foundation/ScopeExit.h"
#include "foundation/Thrown.h"
#include "foundation/com/MsXml.h"

#include <gmock/gmock.h>

#include <msxml.h>

namespace tavdex::test {
namespace {

// Also checks that getValue and exists agree on the path. The start value "(untouched)" shows that
// a failed read leaves the caller's text alone.
std::string valueOf(const MsXml& xml, const char* path)
{
    std::string value = "(untouched)";
    const Status status = xml.getValue(path, value);
    EXPECT_EQ(status, xml.exists(path) ? ERROR_SUCCESS : ERROR_NOT_FOUND) << path;
    return value;
}

TEST(MsXmlTest, AnswersTheTextOfTheFirstSelectedNode)
{
    // The declaration names no encoding, and the bytes 80 E9 are not valid UTF-8, yet they have to
    // come back unchanged.
    const MsXml xml("<?xml version='1.0'?><Profile version='1'><Name>a &amp; b</Name><Name>second</Name><Empty/>"
                    "<Data><![CDATA[<raw>]]></Data><Nest><A>1</A><B>2</B></Nest><Price>\x80\xE9</Price></Profile>");
    // Name stands twice and the first one wins. Empty exists and gives "" with success, whereas
    // version '2' selects nothing. Nest has no text of its own, so "1" and "2" of its children
    // join to "12".
    const std::pair<const char*, const char*> cases[] = {
        {"/Profile[@version='1']/Name", "a & b"},
        {"/Profile[@version='2']/Name", "(untouched)"},
        {"/Profile/Empty", ""},
        {"/Profile/Data", "<raw>"},
        {"/Profile/Nest", "12"},
        {"/Profile/Price", "\x80\xE9"},
    };
    for (const auto& [path, value] : cases)
        EXPECT_EQ(valueOf(xml, path), value) << path;
}

TEST(MsXmlTest, RefusesATextThatIsNotXmlAndLeavesComAsItWas)
{
    for (const char* text : {"", "plain", "<a><b></a>"})
        EXPECT_EQ(thrownBy([&] { const MsXml xml(text); }), Failure("MsXml::MsXml parse error", 87)) << text;
    // A constructor that throws is not followed by its destructor, so it has to undo its own COM
    // initialization; a multithreaded apartment left behind would make this fail.
    EXPECT_TRUE(ComApartment(COINIT_APARTMENTTHREADED).isInitialized());
}

TEST(MsXmlTest, WorksInTheCallersApartmentAndLeavesItStanding)
{
    const ComApartment callers(COINIT_APARTMENTTHREADED);
    EXPECT_TRUE(MsXml("<a/>").exists("/a"));
    // A thread cannot change the kind of its apartment, so this refusal shows that the caller's is
    // still in force.
    EXPECT_FALSE(ComApartment(COINIT_MULTITHREADED).isInitialized());
}

/// Hands out one document that the test has made, and so can inspect.
class DocumentFactory : public IClassFactory
{
public:
    explicit DocumentFactory(IUnknown& document) : document_(document) {}

    HRESULT QueryInterface(REFIID, void** out) override { return *out = this, S_OK; }
    // The factory lives on the test's stack, so the count is constant and no release ever deletes
    // it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Answers the same document each time; QueryInterface adds the reference that the caller will
    // release.
    HRESULT CreateInstance(IUnknown*, REFIID id, void** out) override { return document_.QueryInterface(id, out); }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    IUnknown& document_;
};

// Wine's parser fetches nothing whatever it is told, so what counts is what it has been told.
TEST(MsXmlTest, TellsTheParserToFetchNoExternalEntityOrDtd)
{
    // Declared first and so destroyed last, after the document and the registration, which both
    // need COM.
    const ComApartment apartment(COINIT_APARTMENTTHREADED);
    CLSID parser;
    void* created = nullptr;
    ASSERT_EQ(CLSIDFromString(L"{F5078F32-C551-11D3-89B9-0000F81FE221}", &parser), S_OK);
    ASSERT_EQ(CoCreateInstance(parser, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, &created), S_OK);
    const ComPtr<IXMLDOMDocument> document(static_cast<IXMLDOMDocument*>(created));
    // Both switches are turned on beforehand, so finding them off at the end proves that MsXml has
    // cleared them.
    document->put_resolveExternals(VARIANT_TRUE);
    document->put_validateOnParse(VARIANT_TRUE);

    DocumentFactory factory(*document);
    DWORD registration = 0;
    ASSERT_EQ(CoRegisterClassObject(parser, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration), S_OK);
    // Declared after the factory, so COM gives up its pointer before the factory is destroyed.
    const ScopeExit revoke([&] { CoRevokeClassObject(registration); });
    EXPECT_TRUE(MsXml("<!DOCTYPE a SYSTEM 'elsewhere.dtd'><a/>").exists("/a"));

    VARIANT_BOOL resolves = VARIANT_TRUE;
    VARIANT_BOOL validates = VARIANT_TRUE;
    document->get_resolveExternals(&resolves);
    document->get_validateOnParse(&validates);
    EXPECT_FALSE(resolves);
    EXPECT_FALSE(validates);
}

} // namespace
} // namespace tavdex::test
