/*
 * Converts between the program's Variant and COM's VARIANT. Outgoing values map each alternative
 * to one VARIANT type. Incoming results fold COM's integer and floating types into the Variant's
 * int32, uint32 and double kinds, and anything else becomes text.
 */
#include "platform/windows/variant_conversion.h"

#include <oleauto.h>

#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

namespace {

// A null BSTR reads as empty text; SysStringLen supplies the length, so embedded NULs are kept.
std::string bstrToUtf8(BSTR text) {
    if (!text) return {};
    return wideToUtf8(std::wstring_view(text, SysStringLen(text)));
}

}  // namespace

// Sets the type tag and payload without clearing out first, so out must hold nothing that needs
// freeing.
void toComVariant(const Variant& value, VARIANT& out) {
    struct Visitor {
        VARIANT& v;
        void operator()(std::monostate) const { V_VT(&v) = VT_EMPTY; }
        void operator()(const std::string& s) const {
            const std::wstring wide = utf8ToWide(s);
            V_VT(&v) = VT_BSTR;
            V_BSTR(&v) = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        }
        void operator()(std::uint32_t n) const {
            V_VT(&v) = VT_UI4;
            V_UI4(&v) = n;
        }
        void operator()(std::int32_t n) const {
            V_VT(&v) = VT_I4;
            V_I4(&v) = n;
        }
        void operator()(double d) const {
            V_VT(&v) = VT_R8;
            V_R8(&v) = d;
        }
        void operator()(bool b) const {
            V_VT(&v) = VT_BOOL;
            V_BOOL(&v) = b ? VARIANT_TRUE : VARIANT_FALSE;
        }
    };
    std::visit(Visitor{out}, value);
}

Variant fromComVariant(const VARIANT& value) {
    switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_BSTR:
        return bstrToUtf8(V_BSTR(&value));
    case VT_UI4:
        return V_UI4(&value);
    case VT_I4:
        return static_cast<std::int32_t>(V_I4(&value));
    // Narrower integers widen: VT_I2 and VT_INT go to int32, while VT_UI2, VT_UI1 and VT_UINT go
    // to uint32.
    case VT_I2:
        return static_cast<std::int32_t>(V_I2(&value));
    case VT_UI2:
        return static_cast<std::uint32_t>(V_UI2(&value));
    case VT_UI1:
        return static_cast<std::uint32_t>(V_UI1(&value));
    case VT_INT:
        return static_cast<std::int32_t>(V_INT(&value));
    case VT_UINT:
        return static_cast<std::uint32_t>(V_UINT(&value));
    case VT_R8:
        return V_R8(&value);
    case VT_R4:
        return static_cast<double>(V_R4(&value));
    case VT_BOOL:
        return V_BOOL(&value) != VARIANT_FALSE;
    // Unlisted types, such as VT_I8, VT_DATE or by-reference values, are asked to become a BSTR;
    // when COM cannot convert, result stays the empty Variant.
    default: {
        VARIANT text;
        VariantInit(&text);
        Variant result;
        if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
            result = bstrToUtf8(V_BSTR(&text));
        VariantClear(&text);
        return result;
    }
    }
}

}  // namespace quirewell::platform::windows
