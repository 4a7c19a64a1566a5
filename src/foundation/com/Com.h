#pragma once

// Owners of what COM hands out. `Out` fills them: `rules->get_Name(Out(name))`.

#include "foundation/Types.h"
#include "foundation/system/Handles.h"

#include <objbase.h>
#include <oleauto.h>

#include <memory>
#include <string_view>

namespace tavdex {

/// The calling thread's use of COM, for a scope. Declare it before the interfaces, so that it outlives them.
class ComApartment : NonCopyable
{
public:
    /// `model` is a combination of the COINIT_ flags.
    explicit ComApartment(DWORD model) : result_(CoInitializeEx(nullptr, model)) {}

    ~ComApartment()
    {
        if (isInitialized())
            CoUninitialize();
    }

    /// The thread is in the model that was asked for.
    bool isInitialized() const { return SUCCEEDED(result_); }
    /// It is in that model, or stays in the one that the host program gave it.
    bool isUsable() const { return isInitialized() || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

struct ReleaseInterface
{
    void operator()(IUnknown* object) const { object->Release(); }
};

/// One reference to an interface.
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ReleaseInterface>;

template <class Interface>
HRESULT createObject(const CLSID& classId, DWORD context, ComPtr<Interface>& object)
{
    Interface* created = nullptr;
    const HRESULT result = CoCreateInstance(classId, nullptr, context, IID_PPV_ARGS(&created));
    object.reset(created);
    return result;
}

template <class Interface>
HRESULT queryInterface(IUnknown& object, ComPtr<Interface>& other)
{
    Interface* found = nullptr;
    const HRESULT result = object.QueryInterface(IID_PPV_ARGS(&found));
    other.reset(found);
    return result;
}

using UniqueBstr = Unique<BSTR, SysFreeString>;

/// Null when memory has run out.
inline UniqueBstr makeBstr(std::wstring_view text)
{
    return UniqueBstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}

/// To COM, null is an empty text.
inline std::wstring_view textOf(const UniqueBstr& text)
{
    return {text.get(), SysStringLen(text.get())};
}

/// The low 16 bits of a failure, which are its Win32 code if it has one. A failure never comes out as success.
inline Status toStatus(HRESULT result)
{
    if (SUCCEEDED(result))
        return ERROR_SUCCESS;
    return HRESULT_CODE(result) != 0 ? HRESULT_CODE(result) : ERROR_INTERNAL_ERROR;
}

} // namespace tavdex
