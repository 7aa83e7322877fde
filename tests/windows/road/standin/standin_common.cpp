#include "standin_common.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace standin {

// ---- JSON ------------------------------------------------------------------------

const Json* Json::member(const std::string& name) const {
    // Searches the members in order, so with a repeated key the first one wins; nullptr when the
    // name is absent, which is always the case for values the reader made as anything but objects.
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

namespace {

// Encodes one code point as one to four UTF-8 bytes, chosen by its range: 0xE9 becomes 0xC3 0xA9.
// A high surrogate that readQuoted could not pair is encoded on its own as three bytes.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Four hex digits at text[at], or nothing; `at` moves past them.
std::optional<unsigned> hex4(const std::string& text, std::size_t& at) {
    // from_chars must use up exactly four characters: "00e9" gives 0xE9, while "12g4" stops at g
    // and gives nothing. `at` stays put on failure.
    if (at + 4 > text.size()) return std::nullopt;
    unsigned u = 0;
    const auto r = std::from_chars(text.data() + at, text.data() + at + 4, u, 16);
    if (r.ptr != text.data() + at + 4) return std::nullopt;
    at += 4;
    return u;
}

}  // namespace

// Expects text[at] to be the opening quote and skips it without checking. Unescaped bytes are
// copied one by one, so UTF-8 passes through unchanged.
std::optional<std::string> readQuoted(const std::string& text, std::size_t& at, bool stopAtLineEnd) {
    std::size_t i = at + 1;  // after the opening quote
    std::string out;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        // Only a raw CR or LF ends the text early; an escaped \n is still accepted.
        if (stopAtLineEnd && (c == '\r' || c == '\n')) return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves nothing to escape.
        if (i >= text.size()) return std::nullopt;
        c = text[i++];
        switch (c) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            case '0': out += '\0'; break;
            case 'u': {
                std::optional<unsigned> cp = hex4(text, i);
                if (!cp) return std::nullopt;
                if (*cp >= 0xD800 && *cp < 0xDC00 && text.compare(i, 2, "\\u") == 0) {
                    std::size_t low = i + 2;
                    if (const auto second = hex4(text, low); second && *second >= 0xDC00 && *second < 0xE000) {
                        cp = 0x10000 + ((*cp - 0xD800) << 10) + (*second - 0xDC00);
                        i = low;
                    }
                }
                appendUtf8(out, *cp);
                break;
            }
            default: out += c;  // \" \\ / ' and the rest stand for themselves
        }
    }
    // Reaching the end of the text means no closing quote was found. Otherwise i sits on that
    // quote, and `at` moves one past it.
    if (i >= text.size()) return std::nullopt;
    at = i + 1;
    return out;
}

namespace {

// Holds a reference to the text, which must outlive the reader. at_ only ever moves forward, and
// every error is thrown with its current value.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    // The whole input must be a single value; only blanks may follow it.
    Json document() {
        Json value = read();
        skipBlanks();
        if (at_ != s_.size()) fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("scenario.json: ") + what + " at offset " + std::to_string(at_));
    }
    // Skips only the four blank characters that JSON allows.
    void skipBlanks() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r' || s_[at_] == '\n')) ++at_;
    }
    bool take(char c) {
        skipBlanks();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(const char* w) {
        const std::string_view v(w);
        if (s_.compare(at_, v.size(), v) != 0) return false;
        at_ += v.size();
        return true;
    }

    // Recursive descent that chooses the kind of value from its first character. Anything that is
    // not an object, array, string or keyword is handed to from_chars as a number.
    Json read() {
        skipBlanks();
        if (at_ >= s_.size()) fail("a value is missing");
        Json v;
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            v.kind = Json::Kind::Object;
            // Returns early so that "{}" is not asked for a member name.
            if (take('}')) return v;
            do {
                skipBlanks();
                if (at_ >= s_.size() || s_[at_] != '"') fail("a member name is missing");
                std::string key = string();
                if (!take(':')) fail("':' is missing");
                v.members.emplace_back(std::move(key), read());
            } while (take(','));
            if (!take('}')) fail("'}' is missing");
        } else if (c == '[') {
            ++at_;
            v.kind = Json::Kind::Array;
            if (take(']')) return v;
            // The do-while needs a value after every comma: in "[1,]" the read after the comma
            // meets ']', from_chars rejects it, and the reader fails with "not a value".
            do v.items.push_back(read());
            while (take(','));
            if (!take(']')) fail("']' is missing");
        } else if (c == '"') {
            v.kind = Json::Kind::String;
            v.text = string();
        } else if (word("true")) {
            v.kind = Json::Kind::Bool;
            v.boolean = true;
        } else if (word("false")) {
            // boolean keeps its default of false.
            v.kind = Json::Kind::Bool;
        } else if (word("null")) {
            v.kind = Json::Kind::Null;
        } else {
            v.kind = Json::Kind::Number;
            const char* begin = s_.data() + at_;
            const auto r = std::from_chars(begin, s_.data() + s_.size(), v.number);
            if (r.ec != std::errc()) fail("not a value");
            at_ += std::size_t(r.ptr - begin);
        }
        return v;
    }

    // Raw line breaks are allowed here, because readQuoted is called without stopAtLineEnd.
    std::string string() {
        std::optional<std::string> out = readQuoted(s_, at_);
        if (!out) fail("a text is not closed, or has a bad \\u escape");
        return *out;
    }

    const std::string& s_;
    std::size_t at_ = 0;
};

// Accepts either a single string or an array: "progIds": "InDesign.Application" gives a list of
// one. An array item that is not a string adds an empty text.
std::vector<std::string> texts(const Json* v) {
    std::vector<std::string> out;
    if (!v) return out;
    if (v->kind == Json::Kind::String) out.push_back(v->text);
    for (const Json& item : v->items) out.push_back(item.text);
    return out;
}

// A missing member, or one that is not a bool, gives the fallback; parseScenario uses this so that
// running defaults to true.
bool flag(const Json* v, bool fallback) { return v && v->kind == Json::Kind::Bool ? v->boolean : fallback; }

std::string text(const Json* v) { return v && v->kind == Json::Kind::String ? v->text : std::string(); }

}  // namespace

Json parseJson(const std::string& text) { return JsonReader(text).document(); }

// ---- the scenario ------------------------------------------------------------------

Scenario parseScenario(const std::string& json) {
    // Sections that are missing leave the Scenario defaults as they are.
    const Json root = parseJson(json);
    Scenario s;
    if (const Json* indesign = root.member("indesign")) {
        s.running = flag(indesign->member("running"), true);
        s.executablePaths = texts(indesign->member("executablePath"));
        s.productName = text(indesign->member("productName"));
        s.progIds = texts(indesign->member("progIds"));
    }
    s.identifyingNumber = text(root.member("identifyingNumber"));
    const Json* document = root.member("document");
    // hasDocument is set only when "document" is an object.
    if (document && document->kind == Json::Kind::Object) {
        s.hasDocument = true;
        s.document.swatches = texts(document->member("swatches"));
        if (const Json* items = document->member("items")) {
            for (const Json& it : items->items) {
                Item item;
                // Bounds with anything other than four entries leave the item at zeros.
                if (const Json* b = it.member("bounds"); b && b->items.size() == 4)
                    for (int k = 0; k < 4; ++k) item.bounds[k] = b->items[k].number;
                item.text = text(it.member("kind")) == "text";
                s.document.items.push_back(item);
            }
        }
        // Read after the items so that their count is known. Indices outside 0 to count−1 are
        // dropped, and fractions are cut off: with three items, 1.5 passes the check and becomes
        // 1.
        if (const Json* selection = document->member("selection"))
            for (const Json& i : selection->items)
                if (i.number >= 0 && i.number < double(s.document.items.size())) s.document.selection.push_back(int(i.number));
    }
    if (const Json* raise = root.member("standInRaise")) {
        s.raise.on = text(raise->member("on"));
        s.raise.description = text(raise->member("description"));
        if (const Json* code = raise->member("code")) s.raise.code = long(code->number);
    }
    return s;
}

Scenario loadScenario() {
    const std::wstring path = std::wstring(kFolder) + L"\\scenario.json";
    const std::string json = readFile(path);
    // readFile gives an empty string for a file it cannot open, so a missing file and an empty one
    // both throw here.
    if (json.empty()) throw std::runtime_error("no scenario.json in C:\\quirewell-standin");
    return parseScenario(json);
}

// ---- texts --------------------------------------------------------------------------

std::wstring utf8ToWide(const std::string& text) {
    // Asks for the output size first and then converts into a buffer of that size. The empty case
    // returns early so that the conversion is never asked for zero characters.
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

namespace {
std::string fromWide(UINT codePage, const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}
}  // namespace

std::string wideToUtf8(const std::wstring& text) { return fromWide(CP_UTF8, text); }
std::string wideToCodePage932(const std::wstring& text) { return fromWide(932, text); }

std::string readFile(const std::wstring& path) {
    // Sharing write access lets the file be read while another process holds it open for writing.
    // A read error partway through returns whatever was read before it.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buffer[8192];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
    CloseHandle(h);
    return out;
}

void appendFile(const std::wstring& path, const std::string& bytes) {
    // FILE_APPEND_DATA makes each write land at the end of the file, and OPEN_ALWAYS creates the
    // file when it is missing. Failures are ignored.
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// Example 1234.5: the scientific form "1.2345e+03" gives digits "12345", so k = 5 and n = 4, and
// the third branch writes "1234.5". 1e21 gives n = 22, which falls past every branch to the
// exponent form "1e+21".
std::string jsNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";  // -0 too
    // The shortest round-trip digits and their exponent, from d.ddde±x.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buffer, r.ptr);
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    // A single digit, as in "1e+21", has no point to remove.
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    const int n = std::stoi(sci.substr(e + 1)) + 1;  // digits before the point
    const int k = int(digits.size());

    std::string out = value < 0 ? "-" : "";
    // 1200 comes out as digits "12" with n = 4, and two zeros are added to give "1200".
    if (k <= n && n <= 21) {
        out += digits + std::string(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    out += u;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

void writeTo(unsigned long stream, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

// Catches the errors loadScenario throws for both reading and parsing.
bool loadScenarioFor(const char* program, Scenario& scenario) {
    try {
        scenario = loadScenario();
        return true;
    } catch (const std::exception& e) {
        writeTo(STD_ERROR_HANDLE, std::string(program) + " stand-in: " + e.what() + "\r\n");
        return false;
    }
}

// "\"C:\\bin\\powershell.exe\" -NoProfile" gives "-NoProfile". An unquoted name ends at its first
// blank, and a quote that is never closed leaves nothing.
std::wstring argumentsOf(const std::wstring& commandLine) {
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        at = close == std::wstring::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && commandLine[at] != L' ' && commandLine[at] != L'\t') ++at;
    }
    while (at < commandLine.size() && (commandLine[at] == L' ' || commandLine[at] == L'\t')) ++at;
    return commandLine.substr(at);
}

}  // namespace standin
