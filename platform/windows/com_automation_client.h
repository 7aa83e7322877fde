#pragma once
// COM automation, late bound through IDispatch.
//
// Objects are created with CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER: InDesign
// registers only a local server, so for it this is the same as asking for the
// local server alone, while objects that live in a DLL (Scripting.Dictionary)
// work through the same client as well. Remote servers are never asked for.

#include <memory>
#include <string>
#include <vector>

#include "platform/automation_client.h"
#include "platform/windows/com_apartment.h"

namespace quirewell::platform::windows {

class ComAutomationClient : public AutomationClient {
public:
    // Joins the calling thread (the GUI thread) to a single-threaded apartment;
    // objects must be used and dropped on this thread, before the client.
    ComAutomationClient() = default;

    std::unique_ptr<AutomationObject> createObject(const std::string& progId) override;

private:
    ComApartment apartment_;
};

}  // namespace quirewell::platform::windows
