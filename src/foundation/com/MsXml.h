#pragma once

#include "foundation/com/Com.h"

#include <string>

struct IXMLDOMDocument;
struct IXMLDOMNodeList;

namespace tavdex {

/// A parsed XML document, for texts with nesting, attributes or CDATA sections. Texts are in the ANSI code page. The
/// parser never follows a document to an external entity or DTD.
///
/// It initializes COM for its thread: build it on the stack, and use it there. A COM call that fails, as for a path
/// that is malformed, throws a `Win32Exception` whose code is the HRESULT.
class MsXml : NonCopyable
{
public:
    /// Throws a `Win32Exception`: ERROR_INVALID_PARAMETER for a text that does not parse.
    explicit MsXml(std::string_view xml);
    ~MsXml();

    /// Whether the path selects any node.
    bool exists(std::string_view xpath) const;
    /// The text of the first selected node and its descendants. ERROR_NOT_FOUND leaves `value` alone.
    Status getValue(std::string_view xpath, std::string& value) const;

private:
    ComPtr<IXMLDOMNodeList> select(std::string_view xpath) const;

    ComApartment apartment_;
    ComPtr<IXMLDOMDocument> document_;
};

} // namespace tavdex
