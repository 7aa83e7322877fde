#pragma once
// What the Windows stand-ins (InDesign's COM server, wmic, powershell) share:
// the scenario they answer from, and the texts they write.
//
// The scenario is the simulated InDesign's scenario.json, read from the
// stand-ins' own folder in the Wine prefix, so that one file describes the
// same machine on Linux and under Wine.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Where the test puts scenario.json and finds scripts.log and lines.jsonl.
inline constexpr const wchar_t* kFolder = L"C:\\quirewell-standin";

// ---- a small JSON reader -----------------------------------------------------

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json* member(const std::string& name) const;
};

// Throws std::runtime_error with the offset of the first fault.
Json parseJson(const std::string& text);

// The double-quoted text whose opening quote is at text[at], with the
// backslash escapes of JSON and JavaScript undone (\uXXXX with surrogate
// pairs, and JavaScript's \v and \0); `at` moves past the closing quote.
// Nothing when the text ends first (or its line does, with stopAtLineEnd) or
// a \u escape is short.
std::optional<std::string> readQuoted(const std::string& text, std::size_t& at, bool stopAtLineEnd = false);

// ---- the scenario --------------------------------------------------------------

struct Item {
    double bounds[4] = {0, 0, 0, 0};  // points: top, left, bottom, right
    bool text = false;                // a text selection has no geometricBounds
};

struct Document {
    std::vector<std::string> swatches;
    std::vector<Item> items;
    std::vector<int> selection;
};

// A DoScript that fails as a whole: InDesign raises it through EXCEPINFO.
struct Raise {
    std::string on;  // "selection" or "line"; empty: never
    std::string description;
    long code = 0;
};

struct Scenario {
    bool running = true;
    std::vector<std::string> executablePaths;
    std::string productName;
    std::vector<std::string> progIds;
    std::string identifyingNumber;
    bool hasDocument = false;
    Document document;
    Raise raise;  // "standInRaise": the stand-in's own switch; the simulator ignores it
};

Scenario parseScenario(const std::string& json);

// Reads <kFolder>\scenario.json; throws std::runtime_error when it cannot.
Scenario loadScenario();

// ---- texts ------------------------------------------------------------------------

std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);
std::string wideToCodePage932(const std::wstring& text);

std::string readFile(const std::wstring& path);
void appendFile(const std::wstring& path, const std::string& bytes);

// A number as JavaScript's String(n) writes it: the shortest text that reads
// back as the same double, in JavaScript's choice of plain or exponent form.
std::string jsNumber(double value);

// A text as JSON.stringify writes it.
std::string jsonString(const std::string& text);

// ---- the command stand-ins ---------------------------------------------------------

// Writes bytes to standard output or standard error (STD_OUTPUT_HANDLE, ...).
void writeTo(unsigned long stream, const std::string& bytes);

// The scenario for a command stand-in; when it cannot be read, says so on
// standard error under the program's name and answers false.
bool loadScenarioFor(const char* program, Scenario& scenario);

// The command line after the program's own name (argv[0] by Windows' rules),
// without the blanks that separate them.
std::wstring argumentsOf(const std::wstring& commandLine);

}  // namespace standin
