/*
 * Checks settings-file bytes in one forward scan that stops at the first departure. run refuses a
 * byte-order mark, checks a declaration only if one starts at byte 0, then decodes the whole
 * buffer as UTF-8 in its own pass. A second walk with the cursor i_ hands each "<" to markup and
 * each "&" to reference and steps over other bytes. Each checker moves i_ past what it accepts or
 * returns a problem. problem turns a byte offset into a line and a character column.
 */
#include "app/logic/settings_markup.h"

#include <utility>

#include "common/utf8.h"

namespace quirewell {

namespace {

constexpr const char* kByteOrderMark = "the file begins with a byte-order mark, which no settings file has";
constexpr const char* kNotUtf8 = "the file is not UTF-8 text";
constexpr const char* kOtherDeclaration = "the XML declaration is not one that a settings file has";
constexpr const char* kOtherEncoding = "the XML declaration names an encoding other than UTF-8";
constexpr const char* kDocumentType = "the file declares a document type, which no settings file has";
constexpr const char* kInstruction = "the file holds a processing instruction, which no settings file has";
constexpr const char* kOtherMarkup = "the file holds markup that no settings file has";
constexpr const char* kEntity = "the file refers to an entity that no settings file has";
constexpr const char* kUnclosed = "the file ends inside markup that is not closed";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What ends a name: white space and the characters of the markup around names.
bool endsName(char c) {
    // Names are runs of bytes outside this set, so bytes of non-ASCII characters count as name
    // characters, and a name's first character is not checked.
    return isSpace(c) || c == '<' || c == '>' || c == '/' || c == '=' || c == '?' || c == '!' || c == '"' ||
           c == '\'' || c == '&';
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are lowered, so "utf-8" and "Utf-8" both match "UTF-8".
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

class Scan {
public:
    explicit Scan(std::string_view bytes) : b_(bytes) {}

    std::optional<SettingsMarkupProblem> run() {
        if (b_.starts_with("\xEF\xBB\xBF")) return problem(kByteOrderMark, 0);
        // The following blank or "?" keeps "<?xml-stylesheet" from being taken as the declaration;
        // markup then refuses it as a processing instruction. A declaration that does not start at
        // byte 0 is refused the same way.
        if (b_.starts_with("<?xml") && b_.size() > 5 && (isSpace(b_[5]) || b_[5] == '?')) {
            if (auto p = declaration()) return p;
        }
        // Uses its own index, not i_, so it covers the declaration too, and i_ is left where
        // declaration put it. A zero byte count is taken as an invalid sequence.
        for (std::size_t i = 0; i < b_.size();) {
            // U+0000 is no character of XML either.
            const Utf8Sequence c = utf8SequenceAt(b_, i);
            if (c.bytes == 0 || c.value == 0) return problem(kNotUtf8, i);
            i += c.bytes;
        }
        // i_ is 0 here, or just past "?>" when a declaration was read.
        while (i_ < b_.size()) {
            if (b_[i_] == '<') {
                if (auto p = markup()) return p;
            } else if (b_[i_] == '&') {
                if (auto p = reference()) return p;
            } else {
                ++i_;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view b_;
    std::size_t i_ = 0;

    SettingsMarkupProblem problem(std::string what, std::size_t at) const {
        SettingsMarkupProblem p{std::move(what), 1, 1};
        for (std::size_t k = 0; k < at && k < b_.size(); ++k) {
            if (b_[k] == '\n') {
                ++p.line;
                p.column = 1;
            } else if ((static_cast<unsigned char>(b_[k]) & 0xC0u) != 0x80u) {
                ++p.column;
            }
        }
        return p;
    }

    bool at(std::string_view s) const { return b_.substr(i_).starts_with(s); }
    bool skipSpace() {
        const std::size_t start = i_;
        while (i_ < b_.size() && isSpace(b_[i_])) ++i_;
        // Reports whether any blank was skipped, since an attribute must follow a blank.
        return i_ > start;
    }
    std::string_view name() {
        const std::size_t start = i_;
        while (i_ < b_.size() && !endsName(b_[i_])) ++i_;
        return b_.substr(start, i_ - start);
    }
    // Optional blanks, "=", optional blanks, then a value in ' or " quotes:
    // the value, with i_ past its closing quote, or empty with *closed false
    // (and i_ at the end when the quote is never closed).
    std::string_view equalsQuoted(bool* closed) {
        *closed = false;
        skipSpace();
        if (i_ >= b_.size() || b_[i_] != '=') return {};
        ++i_;
        skipSpace();
        if (i_ >= b_.size() || (b_[i_] != '"' && b_[i_] != '\'')) return {};
        // The closing quote must match the opening one, so the other kind may appear inside, as in
        // 'a"b'.
        const std::size_t end = b_.find(b_[i_], i_ + 1);
        if (end == std::string_view::npos) {
            // Moving to the end lets callers tell an unclosed quote from a missing one by testing
            // i_ against the size.
            i_ = b_.size();
            return {};
        }
        const std::string_view value = b_.substr(i_ + 1, end - i_ - 1);
        i_ = end + 1;
        *closed = true;
        return value;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes"|"no"] ?>, with
    // either quotes and any blanks between; nothing else, ASCII only.
    std::optional<SettingsMarkupProblem> declaration() {
        // Starts just after "<?xml". If run found "?" there, no blank is skipped and the
        // declaration is refused, because version is required.
        i_ = 5;
        bool closed = false;
        bool spaced = skipSpace();
        // The version must be exactly "1.0".
        if (!spaced || name() != "version" || equalsQuoted(&closed) != "1.0" || !closed)
            return problem(kOtherDeclaration, 0);
        // Only the order encoding, then standalone, is tried. Since at is only a prefix test, name
        // then checks the whole name, so "encodingX" is refused.
        for (const char* optional : {"encoding", "standalone"}) {
            spaced = skipSpace();
            if (!spaced || !at(optional)) continue;
            const std::string_view attribute = name();
            if (attribute != optional) return problem(kOtherDeclaration, 0);
            const std::size_t valueAt = i_;
            const std::string_view value = equalsQuoted(&closed);
            if (!closed) return problem(kOtherDeclaration, 0);
            if (attribute == "encoding" && !equalsIgnoringAsciiCase(value, "UTF-8"))
                return problem(kOtherEncoding, b_.find_first_of("\"'", valueAt) + 1);
            if (attribute == "standalone" && value != "yes" && value != "no")
                return problem(kOtherDeclaration, 0);
        }
        skipSpace();
        // Anything left before "?>" is refused.
        if (!at("?>")) return problem(kOtherDeclaration, 0);
        i_ += 2;
        return std::nullopt;
    }

    // From a "<": a comment, a CDATA section, an end tag or a start tag.
    std::optional<SettingsMarkupProblem> markup() {
        const std::size_t start = i_;
        // Comments and CDATA are skipped whole, and their content is not checked.
        if (at("<!--") || at("<![CDATA[")) {
            const std::string_view close = at("<!--") ? "-->" : "]]>";
            // Searching from i_+4 keeps "<!-->" from closing on its own dashes. For CDATA that
            // point is still inside "<![CDATA[", which holds no "]]>".
            const std::size_t end = b_.find(close, i_ + 4);
            if (end == std::string_view::npos) return problem(kUnclosed, start);
            i_ = end + close.size();
            return std::nullopt;
        }
        // This test must come before the general "<!" test, or a document type would get the less
        // exact message.
        if (at("<!DOCTYPE")) return problem(kDocumentType, start);
        if (at("<!")) return problem(kOtherMarkup, start);
        if (at("<?")) return problem(kInstruction, start);
        const bool endTag = at("</");
        i_ += endTag ? 2 : 1;
        // A "<" at the very end is unclosed, and "< a>" is other markup.
        if (name().empty()) return problem(i_ >= b_.size() ? kUnclosed : kOtherMarkup, start);
        int attributes = 0;
        for (;;) {
            const bool spaced = skipSpace();
            if (i_ >= b_.size()) return problem(kUnclosed, start);
            // "/>" ends only start tags, so "</a/>" is refused.
            if (b_[i_] == '>' || (!endTag && at("/>"))) {
                i_ += b_[i_] == '>' ? 1 : 2;
                return std::nullopt;
            }
            // End tags take no attributes, and each attribute needs a blank before it: <a
            // b="1"c="2"> is refused.
            if (endTag || !spaced || name().empty()) return problem(kOtherMarkup, start);
            // Counted before the value is read, so a third attribute is refused at its tag's
            // start.
            if (++attributes > kMostSettingsAttributes)
                return problem("an element has more than " + std::to_string(kMostSettingsAttributes) + " attributes",
                               start);
            bool closed = false;
            const std::string_view value = equalsQuoted(&closed);
            if (!closed) return problem(i_ >= b_.size() ? kUnclosed : kOtherMarkup, start);
            if (value.find('<') != std::string_view::npos) return problem(kOtherMarkup, start);
            for (std::size_t amp = value.find('&'); amp != std::string_view::npos; amp = value.find('&', amp + 1)) {
                // The file offset of the "&" comes from the value's place inside b_.
                if (!isKnownReference(value.substr(amp))) return problem(kEntity, value.data() - b_.data() + amp);
            }
        }
    }

    std::optional<SettingsMarkupProblem> reference() {
        if (!isKnownReference(b_.substr(i_))) return problem(kEntity, i_);
        // Steps over the "&" alone; the rest of the reference is then walked as plain text.
        ++i_;
        return std::nullopt;
    }

    // Whether the text begins with a reference to a predefined entity or a character.
    static bool isKnownReference(std::string_view text) {
        for (std::string_view known : {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"})
            if (text.starts_with(known)) return true;
        const bool hex = text.starts_with("&#x");
        if (!hex && !text.starts_with("&#")) return false;
        std::size_t k = hex ? 3 : 2;
        const std::size_t digits = k;
        // Decimal references take only 0 to 9, and hexadecimal ones also take a to f in either
        // case. At least one digit and a closing ";" are needed: "&#x41;" passes, while "&#;" and
        // "&#X41;" fail, since "&#X" is tried as decimal and "X" is no digit.
        while (k < text.size() && ((text[k] >= '0' && text[k] <= '9') ||
                                   (hex && ((text[k] >= 'a' && text[k] <= 'f') || (text[k] >= 'A' && text[k] <= 'F')))))
            ++k;
        return k > digits && k < text.size() && text[k] == ';';
    }
};

}  // namespace

std::optional<SettingsMarkupProblem> settingsMarkupProblem(std::string_view bytes) { return Scan(bytes).run(); }

}  // namespace quirewell
