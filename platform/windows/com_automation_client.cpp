/*
 * Creates COM objects by progId and calls their methods by name through IDispatch. createObject
 * turns the progId into a CLSID, creates an instance in a local or in-process server and wraps its
 * IDispatch in a ComAutomationObject, which owns that reference. invoke looks up the name's
 * DISPID, converts the arguments into an ArgumentList and calls Invoke; failures become
 * AutomationError carrying the failing HRESULT and the best message available.
 */
#include "platform/windows/com_automation_client.h"

#include <objbase.h>
#include <oleauto.h>

#include "platform/windows/system_message.h"
#include "platform/windows/variant_conversion.h"
#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

namespace {

[[noreturn]] void throwFor(HRESULT hr) {
    throw AutomationError(systemMessage(static_cast<std::uint32_t>(hr)), static_cast<std::int32_t>(hr));
}

// The message a failed Invoke left in EXCEPINFO, else the system's text for
// the code. The code is always Invoke's own HRESULT.
[[noreturn]] void throwForInvoke(HRESULT hr, EXCEPINFO& info) {
    // The server may defer filling EXCEPINFO until asked through this callback.
    if (hr == DISP_E_EXCEPTION && info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::string message;
    if (hr == DISP_E_EXCEPTION && info.bstrDescription)
        message = wideToUtf8(std::wstring_view(info.bstrDescription, SysStringLen(info.bstrDescription)));
    if (message.empty()) {
        // When the server gave no description, its scode is used for the text if it is a failure
        // code; otherwise Invoke's own HRESULT.
        const HRESULT detail = (hr == DISP_E_EXCEPTION && FAILED(info.scode)) ? info.scode : hr;
        message = systemMessage(static_cast<std::uint32_t>(detail));
    }
    // The strings in EXCEPINFO belong to the caller and are freed before the throw.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    throw AutomationError(message, static_cast<std::int32_t>(hr));
}

// Owns the VARIANTs of one call's arguments, in the reversed order that
// DISPPARAMS wants.
class ArgumentList {
public:
    // args[0] lands in the last slot: {a, b, c} is stored as {c, b, a}. Each slot is initialised
    // before conversion so the destructor can clear every one.
    explicit ArgumentList(const std::vector<Variant>& args) : values_(args.size()) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            VARIANT& slot = values_[args.size() - 1 - i];
            VariantInit(&slot);
            toComVariant(args[i], slot);
        }
    }
    ~ArgumentList() {
        for (VARIANT& v : values_) VariantClear(&v);
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    DISPPARAMS params() {
        DISPPARAMS p{};
        // A call with no arguments passes a null array and a count of zero.
        p.rgvarg = values_.empty() ? nullptr : values_.data();
        p.cArgs = static_cast<UINT>(values_.size());
        return p;
    }

private:
    std::vector<VARIANT> values_;
};

// Takes over the reference given by CoCreateInstance and releases it once, on destruction; copying
// is deleted so no second release can happen.
class ComAutomationObject : public AutomationObject {
public:
    explicit ComAutomationObject(IDispatch* dispatch) : dispatch_(dispatch) {}
    ~ComAutomationObject() override { dispatch_->Release(); }
    ComAutomationObject(const ComAutomationObject&) = delete;
    ComAutomationObject& operator=(const ComAutomationObject&) = delete;

    Variant invoke(const std::string& method, const std::vector<Variant>& args) override {
        std::wstring name = utf8ToWide(method);
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr)) throwFor(hr);

        // Declared before Invoke so that its VARIANTs are cleared on return and when
        // throwForInvoke unwinds.
        ArgumentList arguments(args);
        DISPPARAMS params = arguments.params();
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO info{};
        UINT badArgument = 0;
        // A method, or a property read with arguments (Dictionary.Item): a
        // late-bound caller cannot tell them apart and asks for either.
        hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                               &params, &result, &info, &badArgument);
        if (FAILED(hr)) {
            VariantClear(&result);
            throwForInvoke(hr, info);
        }
        // Converted before the result is cleared, since clearing frees what the VARIANT held.
        Variant value = fromComVariant(result);
        VariantClear(&result);
        return value;
    }

private:
    IDispatch* dispatch_;
};

}  // namespace

std::unique_ptr<AutomationObject> ComAutomationClient::createObject(const std::string& progId) {
    const std::wstring wideProgId = utf8ToWide(progId);
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(wideProgId.c_str(), &clsid);
    if (FAILED(hr)) throwFor(hr);

    IDispatch* dispatch = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                          reinterpret_cast<void**>(&dispatch));
    if (FAILED(hr)) throwFor(hr);
    return std::make_unique<ComAutomationObject>(dispatch);
}

}  // namespace quirewell::platform::windows
