#include "foundation/com/MsXml.h"

#include "foundation/errors/Exception.h"
#include "foundation/text/Text.h"

#include <msxml.h>
#include <ole2.h>

namespace tavdex {
namespace {

// The import libraries do not define it.
constexpr CLSID kDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};

void check(HRESULT result, SourceLocation where = {})
{
    if (FAILED(result))
        throwWin32("MsXml: a call to the parser failed", static_cast<Status>(result), where);
}

UniqueBstr fromAnsi(std::string_view text)
{
    const auto convert = [&](wchar_t* buffer, int size) {
        return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer, size);
    };

    const int length = convert(nullptr, 0);
    UniqueBstr wide(SysAllocStringLen(nullptr, static_cast<UINT>(length)));
    if (!wide)
        throw std::bad_alloc();
    convert(wide.get(), length);
    return wide;
}

ComPtr<IXMLDOMDocument> createDocument()
{
    ComPtr<IUnknown> object;
    void* document = nullptr;
    HRESULT result = createObject(kDomDocument30, CLSCTX_ALL, object);
    if (SUCCEEDED(result))
        result = OleRun(object.get());
    if (SUCCEEDED(result))
        result = object->QueryInterface(IID_IXMLDOMDocument, &document);
    if (FAILED(result))
        throwWin32("MsXml::MsXml unable to load parser", toStatus(result));
    return ComPtr<IXMLDOMDocument>(static_cast<IXMLDOMDocument*>(document));
}

} // namespace

MsXml::MsXml(std::string_view xml)
    : apartment_(COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE), document_(createDocument())
{
    check(document_->put_async(VARIANT_FALSE));
    // This version resolves externals unless told not to, and validation would fetch a DTD all the same.
    check(document_->put_resolveExternals(VARIANT_FALSE));
    check(document_->put_validateOnParse(VARIANT_FALSE));

    VARIANT_BOOL parsed = VARIANT_FALSE;
    check(document_->loadXML(fromAnsi(xml).get(), &parsed));
    if (!parsed)
        throwWin32("MsXml::MsXml parse error", ERROR_INVALID_PARAMETER);
}

MsXml::~MsXml() = default;

bool MsXml::exists(std::string_view xpath) const
{
    LONG count = 0;
    check(select(xpath)->get_length(&count));
    return count > 0;
}

Status MsXml::getValue(std::string_view xpath, std::string& value) const
{
    ComPtr<IXMLDOMNode> node;
    check(select(xpath)->get_item(0, Out(node)));
    if (!node)
        return ERROR_NOT_FOUND;

    UniqueBstr text;
    check(node->get_text(Out(text)));
    value = toNarrow(textOf(text), CP_ACP);
    return ERROR_SUCCESS;
}

ComPtr<IXMLDOMNodeList> MsXml::select(std::string_view xpath) const
{
    ComPtr<IXMLDOMNodeList> nodes;
    check(document_->selectNodes(fromAnsi(xpath).get(), Out(nodes)));
    check(nodes ? S_OK : E_POINTER);
    return nodes;
}

} // namespace tavdex
