// A stand-in InDesign as a COM local server, for the test's Wine prefix.
//
//   indesign_standin.exe /RegServer    registers the server under the ProgIDs
//                                      that scenario.json lists (and no others)
//   indesign_standin.exe -Embedding    what COM starts when a client connects
//
// Its application object has the one method the program calls, DoScript
// (script, language). Every script goes to scripts.log as the simulated
// InDesign logs it; lines drawn go to lines.jsonl as the simulator writes them
// into document.json.

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "indesign_model.h"
#include "standin_common.h"

namespace {

// {8D3F2C61-4B7E-4E0A-9A51-3C6F0E7B2D94}
const CLSID kClsid = {0x8d3f2c61, 0x4b7e, 0x4e0a, {0x9a, 0x51, 0x3c, 0x6f, 0x0e, 0x7b, 0x2d, 0x94}};
const wchar_t kClsidText[] = L"{8D3F2C61-4B7E-4E0A-9A51-3C6F0E7B2D94}";
const wchar_t kProgIdFamily[] = L"InDesign.Application";
constexpr DISPID kDoScript = 1;
constexpr double kJavaScript = 1246973031.0;
// A client connects anew for every script. A server that quits when idle
// races the next connection: COM may still hand out the class object of a
// server that is shutting down, and the call then fails with an RPC error
// ("RPC call failed", RPC_E_DISCONNECTED, "Unknown interface"). So the server
// stays up for the whole test, which ends the prefix's processes itself; the
// idle time only stops a server that a test forgot.
constexpr UINT kIdleMilliseconds = 10 * 60 * 1000;

LONG serverLocks = 0;
UINT_PTR idleTimer = 0;
std::unique_ptr<standin::InDesignModel> model;

void CALLBACK quitIfIdle(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, idleTimer);
    idleTimer = 0;
    if (serverLocks == 0) PostQuitMessage(0);
}

// Every call from a client starts the idle time anew.
void clientCalled() {
    if (idleTimer) KillTimer(nullptr, idleTimer);
    idleTimer = SetTimer(nullptr, 0, kIdleMilliseconds, quitIfIdle);
}

void logScript(const std::string& script) {
    std::string entry = script;
    if (entry.empty() || entry.back() != '\n') entry += '\n';
    entry += "----- end of script -----\n";
    standin::appendFile(std::wstring(standin::kFolder) + L"\\scripts.log", entry);
}

HRESULT raise(EXCEPINFO* info, const std::string& description, long code) {
    if (info) {
        *info = EXCEPINFO{};
        info->bstrSource = SysAllocString(L"InDesign stand-in");
        const std::wstring text = standin::utf8ToWide(description);
        info->bstrDescription = SysAllocStringLen(text.data(), UINT(text.size()));
        info->scode = code;
    }
    return DISP_E_EXCEPTION;
}

// The one application object of the server's life, as InDesign has: every
// client that connects gets it.
class Application : public IDispatch {
public:
    virtual ~Application() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return ULONG(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            if (i == 0 && lstrcmpiW(names[0], L"DoScript") == 0) ids[0] = kDoScript;
            else hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* badArgument) override {
        clientCalled();
        if (id != kDoScript) return DISP_E_MEMBERNOTFOUND;
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        if (!params || params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;

        // DISPPARAMS holds the arguments last first.
        VARIANT script, language;
        VariantInit(&script);
        VariantInit(&language);
        if (FAILED(VariantChangeType(&script, &params->rgvarg[1], 0, VT_BSTR))) {
            if (badArgument) *badArgument = 0;
            return DISP_E_TYPEMISMATCH;
        }
        // InDesign refuses any language but its JavaScript code.
        const bool javaScript = SUCCEEDED(VariantChangeType(&language, &params->rgvarg[0], 0, VT_R8)) &&
                                language.dblVal == kJavaScript;
        if (!javaScript) {
            VariantClear(&script);
            return E_INVALIDARG;
        }
        const std::string text =
            standin::wideToUtf8(std::wstring(script.bstrVal, SysStringLen(script.bstrVal)));
        VariantClear(&script);

        logScript(text);
        standin::ScriptOutcome outcome;
        try {
            outcome = model->doScript(text);
        } catch (const std::exception& e) {
            return raise(info, std::string("InDesign stand-in: ") + e.what(), E_FAIL);
        }
        if (!model->lastLineJson.empty()) {
            standin::appendFile(std::wstring(standin::kFolder) + L"\\lines.jsonl", model->lastLineJson + "\n");
            model->lastLineJson.clear();
        }
        if (outcome.kind == standin::ScriptOutcome::Kind::Raise) return raise(info, outcome.description, outcome.code);
        if (result) {
            VariantInit(result);
            const std::wstring value = standin::utf8ToWide(outcome.value);
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocStringLen(value.data(), UINT(value.size()));
        }
        return S_OK;
    }

private:
    LONG refs_ = 1;
};

Application* application = nullptr;

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        clientCalled();
        if (outer) return CLASS_E_NOAGGREGATION;
        // The test may have switched the scenario while this server stayed up.
        try {
            model->setScenario(standin::loadScenario());
        } catch (const std::exception&) {
            return CO_E_SERVER_EXEC_FAILURE;
        }
        return application->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) ++serverLocks;
        else --serverLocks;
        clientCalled();
        return S_OK;
    }
};

// ---- registration -------------------------------------------------------------------

// Wine's COM reads HKEY_CLASSES_ROOT from HKLM\Software\Classes only.
const wchar_t kClasses[] = L"Software\\Classes";

bool setDefault(HKEY root, const std::wstring& path, const std::wstring& value) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

// Drops every ProgID of the InDesign family, so that the scenario's list is the whole list.
void unregisterProgIds() {
    HKEY classes;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClasses, 0, KEY_READ | KEY_WRITE, &classes) != ERROR_SUCCESS) return;
    for (bool again = true; again;) {
        again = false;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD size = 256;
            if (RegEnumKeyExW(classes, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            const std::wstring key(name, size);
            if (key == kProgIdFamily || key.rfind(std::wstring(kProgIdFamily) + L".", 0) == 0) {
                RegDeleteTreeW(classes, key.c_str());
                again = true;  // the enumeration shifted
                break;
            }
        }
    }
    RegCloseKey(classes);
}

int registerServer() {
    const standin::Scenario scenario = standin::loadScenario();
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring clsidKey = std::wstring(kClasses) + L"\\CLSID\\" + kClsidText;
    unregisterProgIds();
    bool ok = setDefault(HKEY_LOCAL_MACHINE, clsidKey, L"InDesign stand-in") &&
              setDefault(HKEY_LOCAL_MACHINE, clsidKey + L"\\LocalServer32", L"\"" + std::wstring(self) + L"\"");
    for (const std::string& progId : scenario.progIds)
        ok = ok && setDefault(HKEY_LOCAL_MACHINE, std::wstring(kClasses) + L"\\" + standin::utf8ToWide(progId) + L"\\CLSID",
                              kClsidText);
    return ok ? 0 : 1;
}

int serve() {
    // One line per server process, so that the checks can tell how many served them.
    standin::appendFile(std::wstring(standin::kFolder) + L"\\starts.log",
                        "started " + std::to_string(GetCurrentProcessId()) + "\n");
    model = std::make_unique<standin::InDesignModel>(standin::loadScenario());
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    // One application object for the server's life, registered once as the
    // running object of its class, as InDesign does; and one marshalled
    // reference of the class object held for as long. Without these, every
    // client letting go took down the server's stub for the object it had
    // used, and with the last stub of an interface its RPC registration,
    // waiting inside RPC for calls in flight: the server hung there.
    application = new Application;
    static Factory factory;
    DWORD activeCookie = 0, classCookie = 0;
    IStream* factoryHold = nullptr;
    bool ready = SUCCEEDED(RegisterActiveObject(application, kClsid, ACTIVEOBJECT_STRONG, &activeCookie));
    ready = ready && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &factoryHold)) &&
            SUCCEEDED(CoMarshalInterface(factoryHold, IID_IClassFactory, &factory, MSHCTX_LOCAL, nullptr,
                                         MSHLFLAGS_TABLESTRONG));
    ready = ready && SUCCEEDED(CoRegisterClassObject(kClsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                                     &classCookie));
    if (ready) {
        // Nobody may connect at all: the same idle time applies.
        clientCalled();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } else {
        standin::appendFile(std::wstring(standin::kFolder) + L"\\standin-errors.log", "the server could not register\n");
    }
    if (classCookie) CoRevokeClassObject(classCookie);
    if (factoryHold) {
        const LARGE_INTEGER start{};
        factoryHold->Seek(start, STREAM_SEEK_SET, nullptr);
        CoReleaseMarshalData(factoryHold);
        factoryHold->Release();
    }
    if (activeCookie) RevokeActiveObject(activeCookie, nullptr);
    CoDisconnectObject(application, 0);
    application->Release();
    CoUninitialize();
    return ready ? 0 : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring switchText = argc > 1 ? argv[1] : L"";
    LocalFree(argv);
    try {
        if (lstrcmpiW(switchText.c_str(), L"/RegServer") == 0 || lstrcmpiW(switchText.c_str(), L"-RegServer") == 0)
            return registerServer();
        if (lstrcmpiW(switchText.c_str(), L"/UnregServer") == 0 || lstrcmpiW(switchText.c_str(), L"-UnregServer") == 0) {
            unregisterProgIds();
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kClasses) + L"\\CLSID\\" + kClsidText).c_str());
            return 0;
        }
        return serve();
    } catch (const std::exception& e) {
        standin::appendFile(std::wstring(standin::kFolder) + L"\\standin-errors.log", std::string(e.what()) + "\n");
        return 1;
    }
}
