/*
 * Sets up the test machine for the road checks. changedScenario patches a fixture scenario's JSON
 * and writes it back out. useScenario stores that JSON in standin::kFolder, clears the scripts and
 * lines logs, and registers the server executable by running it with /RegServer through
 * runAndWait. After a run, the log readers read what the server left in that folder, and
 * setWmicPresent hides or restores wmic.exe by renaming it.
 */
#include "road_rig.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

namespace quirewell::road {

namespace {

// wmic is hidden by renaming it to kWmicAway rather than deleting it, so setWmicPresent(true) can
// bring it back with one move.
const std::wstring kWmic = L"C:\\windows\\system32\\wbem\\wmic.exe";
const std::wstring kWmicAway = L"C:\\windows\\system32\\wbem\\wmic.exe.away";

// Writes with ", " and ": " separators and keeps object members in their stored order, so a parsed
// scenario written back keeps its key order.
std::string toJson(const standin::Json& v) {
    using Kind = standin::Json::Kind;
    switch (v.kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return v.boolean ? "true" : "false";
        case Kind::Number: return standin::jsNumber(v.number);
        case Kind::String: return standin::jsonString(v.text);
        case Kind::Array: {
            std::string out = "[";
            for (std::size_t i = 0; i < v.items.size(); ++i) out += (i ? ", " : "") + toJson(v.items[i]);
            return out + "]";
        }
        case Kind::Object: {
            std::string out = "{";
            for (std::size_t i = 0; i < v.members.size(); ++i)
                out += (i ? ", " : "") + standin::jsonString(v.members[i].first) + ": " + toJson(v.members[i].second);
            return out + "}";
        }
    }
    // Reached only if kind holds a value outside the enumerators.
    return "null";
}

// Replaces the first member called name, or appends one at the end. An empty json means no change,
// so ScenarioChange fields left at their default leave the base untouched. Example: name "running"
// with json "true" makes running a Bool true.
void set(standin::Json& object, const std::string& name, const std::string& json) {
    if (json.empty()) return;
    standin::Json value = standin::parseJson(json);
    for (auto& [key, member] : object.members) {
        if (key == name) {
            member = std::move(value);
            return;
        }
    }
    object.members.emplace_back(name, std::move(value));
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file, so a shorter scenario never keeps trailing bytes
    // of the old one.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure, just as a failed call does.
    const bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok;
}

}  // namespace

std::string changedScenario(const std::string& base, const ScenarioChange& c) {
    standin::Json root = standin::parseJson(base);
    // Only a root key "indesign" receives the four program fields; if the base has none, those
    // four changes are dropped. document and standInRaise go on the root.
    for (auto& [key, member] : root.members) {
        if (key != "indesign") continue;
        set(member, "executablePath", c.executablePath);
        set(member, "productName", c.productName);
        set(member, "progIds", c.progIds);
        set(member, "running", c.running);
    }
    set(root, "document", c.document);
    set(root, "standInRaise", c.standInRaise);
    return toJson(root);
}

int runAndWait(const std::wstring& commandLine) {
    // CreateProcessW may write into its command-line buffer, so it gets a modifiable copy.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

std::string Rig::fixture(const std::string& name) const {
    const std::string text = standin::readFile(fixtureFolder + L"\\" + standin::utf8ToWide(name));
    // An empty file is reported as missing too, since only emptiness is checked.
    if (text.empty()) throw std::runtime_error("missing fixture " + name);
    return text;
}

bool Rig::useScenario(const std::string& json) const {
    const std::wstring folder = standin::kFolder;
    // The result is ignored, so a folder that already exists is fine.
    CreateDirectoryW(folder.c_str(), nullptr);
    // With these logs deleted, later reads show only what runs under this scenario wrote;
    // starts.log is kept, so serverStarts keeps counting across scenarios.
    DeleteFileW((folder + L"\\scripts.log").c_str());
    DeleteFileW((folder + L"\\lines.jsonl").c_str());
    // Registration runs only after the scenario was written in full, so the server registers under
    // the new scenario's ProgIDs.
    return writeFile(folder + L"\\scenario.json", json) &&
           runAndWait(L"\"" + standinExe + L"\" /RegServer") == 0;
}

std::string Rig::scriptsLog() const { return standin::readFile(std::wstring(standin::kFolder) + L"\\scripts.log"); }
std::string Rig::linesLog() const { return standin::readFile(std::wstring(standin::kFolder) + L"\\lines.jsonl"); }
std::size_t Rig::serverStarts() const {
    const std::string log = standin::readFile(std::wstring(standin::kFolder) + L"\\starts.log");
    // Each start is one newline-terminated line.
    return std::size_t(std::count(log.begin(), log.end(), '\n'));
}

bool Rig::setWmicPresent(bool present) const {
    const bool now = GetFileAttributesW(kWmic.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Already in the asked state: nothing is moved and the answer is success.
    if (now == present) return true;
    return present ? MoveFileW(kWmicAway.c_str(), kWmic.c_str()) : MoveFileW(kWmic.c_str(), kWmicAway.c_str());
}

}  // namespace quirewell::road
