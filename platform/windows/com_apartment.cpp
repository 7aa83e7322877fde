#include "platform/windows/com_apartment.h"

#include <objbase.h>

namespace quirewell::platform::windows {

ComApartment::ComApartment() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_OK and S_FALSE both take a reference that CoUninitialize gives back.
    mustUninitialize_ = SUCCEEDED(hr);
    singleThreaded_ = hr != RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment() {
    if (mustUninitialize_) CoUninitialize();
}

}  // namespace quirewell::platform::windows
