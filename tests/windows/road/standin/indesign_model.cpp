/*
 * Answers DoScript calls without a script engine by recognizing scripts from their text. doScript
 * either returns the stored myResult for the exact read-back script, or requires the exact
 * wrapper, strips it, and passes the body to runBody. runBody picks the selection or line model by
 * marker substrings. A recognized body stores its result in scriptArgs_, which outlives scenario
 * changes, so callers run the wrapped script first and the read-back second. The line model also
 * sets lastLineJson. Lengths move between pt, mm and in, and numbers are written with jsNumber.
 */
#include "indesign_model.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace standin {

namespace {

// The wrapper must match byte for byte, CRLFs and indentation included; any difference makes the
// whole script unknown.
constexpr std::string_view kWrapStart = "try {\r\n";
constexpr std::string_view kWrapEnd =
    "\r\n  app.scriptArgs.setValue('myResult', myResult);\r\n"
    "} catch(e) {\r\n"
    "  app.scriptArgs.setValue('myResult', 'Error: ' + e.message);\r\n"
    "}";
// Recognized only as the entire script, with no surrounding blanks.
constexpr std::string_view kReadBack = "app.scriptArgs.getValue('myResult');";

// Lengths per inch, as the simulated InDesign counts them.
std::optional<double> perInch(std::string_view unit) {
    // Example: 1 in equals 72 pt equals 25.4 mm.
    if (unit == "pt") return 72.0;
    if (unit == "mm") return 25.4;
    if (unit == "in") return 1.0;
    return std::nullopt;
}

double convert(double value, std::string_view from, std::string_view to) {
    // Example: 36 pt to mm gives 36 * 25.4 / 72 = 12.7. Callers pass only units already accepted
    // by perInch or unitOfEnum.
    return from == to ? value : value * *perInch(to) / *perInch(from);
}

std::optional<std::string> unitOfEnum(std::string_view name) {
    if (name == "POINTS") return "pt";
    if (name == "MILLIMETERS") return "mm";
    if (name == "INCHES") return "in";
    return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// UnitValue(text): a number directly or blank-separated followed by pt, mm or
// in (any case). Answers the length in points, or nothing.
std::optional<double> unitValueInPoints(std::string_view text) {
    // Example: " 10 mm " trims to "10 mm", takes unit "mm", leaves "10", and gives 10 * 72 / 25.4
    // ≈ 28.35 pt.
    std::size_t at = 0, end = text.size();
    while (at < end && isBlank(text[at])) ++at;
    while (end > at && isBlank(text[end - 1])) --end;
    std::string_view s = text.substr(at, end - at);
    if (s.size() < 2) return std::nullopt;
    std::string unit(s.substr(s.size() - 2));
    // Lowercases ASCII only, so "PT" and "Pt" are accepted.
    for (char& c : unit) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (!perInch(unit)) return std::nullopt;
    s.remove_suffix(2);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);

    // [+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?
    std::size_t i = 0;
    // The pattern is checked by hand because from_chars would stop at the first bad character and
    // would take "inf" or "nan". Here the whole remainder must be the number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantissa = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const bool intDigits = i > mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        // "5." and ".5" pass, while a lone "." fails.
        if (!intDigits && i == fraction) return std::nullopt;
    } else if (!intDigits) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digits = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        // An exponent needs digits, so "1e pt" is rejected.
        if (j == digits) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;

    std::string number(s);
    // from_chars does not accept a leading '+'.
    if (number[0] == '+') number.erase(0, 1);
    double n = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), n);
    // An out-of-range value such as "1e999" sets ec and is rejected.
    if (r.ec != std::errc() || !std::isfinite(n)) return std::nullopt;
    return convert(n, unit, "pt");
}

// The unit name in "<property> = MeasurementUnits.NAME;" (blanks around "=" free).
std::optional<std::string> assignedEnum(const std::string& body, std::string_view property) {
    // Tries each occurrence in turn. Only spaces may surround "=", so "x ==
    // MeasurementUnits.POINTS" is skipped, because the second '=' is not followed by the enum
    // prefix.
    for (std::size_t at = body.find(property); at != std::string::npos; at = body.find(property, at + 1)) {
        std::size_t i = at + property.size();
        while (i < body.size() && body[i] == ' ') ++i;
        if (i >= body.size() || body[i] != '=') continue;
        ++i;
        while (i < body.size() && body[i] == ' ') ++i;
        constexpr std::string_view kEnum = "MeasurementUnits.";
        if (body.compare(i, kEnum.size(), kEnum) != 0) continue;
        i += kEnum.size();
        const std::size_t end = body.find(';', i);
        if (end == std::string::npos) return std::nullopt;
        // Returns everything up to ';', so trailing blanks make unitOfEnum reject the name.
        return body.substr(i, end - i);
    }
    return std::nullopt;
}

// The value of `var NAME = "...";`, JavaScript escapes undone.
std::optional<std::string> quotedVar(const std::string& body, const std::string& name) {
    // Only this exact spacing and the first match count.
    const std::string head = "var " + name + " = \"";
    const std::size_t at = body.find(head);
    if (at == std::string::npos) return std::nullopt;
    // Index of the opening quote, where readQuoted starts.
    std::size_t quote = at + head.size() - 1;
    return readQuoted(body, quote, true);
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

ScriptOutcome InDesignModel::doScript(const std::string& script) {
    ScriptOutcome out;
    if (script == kReadBack) {
        const auto it = scriptArgs_.find("myResult");
        // With nothing stored yet, the answer is an empty string, not a Raise.
        out.value = it == scriptArgs_.end() ? std::string() : it->second;
        return out;
    }
    // The size check comes first because compare with a start past the end would throw.
    const bool wrapped = script.size() >= kWrapStart.size() + kWrapEnd.size() &&
                         script.compare(0, kWrapStart.size(), kWrapStart) == 0 &&
                         script.compare(script.size() - kWrapEnd.size(), kWrapEnd.size(), kWrapEnd) == 0;
    BodyResult body;
    if (wrapped) body = runBody(script.substr(kWrapStart.size(), script.size() - kWrapStart.size() - kWrapEnd.size()));
    if (!wrapped || !body.known) {
        out.kind = ScriptOutcome::Kind::Raise;
        // The description keeps only the first line; a one-line script appears whole.
        const std::size_t firstLine = script.find_first_of("\r\n");
        out.description = "The InDesign stand-in does not know this script: " + script.substr(0, firstLine);
        out.code = -2147467259;  // E_FAIL
        return out;
    }
    // An empty raise.on never raises. Otherwise the scenario's error replaces the result for the
    // matching kind, and myResult is left as it was.
    if (!scenario_.raise.on.empty() && scenario_.raise.on == body.kind) {
        out.kind = ScriptOutcome::Kind::Raise;
        out.description = scenario_.raise.description;
        out.code = scenario_.raise.code;
        return out;
    }
    // A thrown body gets the "Error: " prefix, as the wrapper's catch would add.
    scriptArgs_["myResult"] = body.threw ? "Error: " + body.text : body.text;
    return out;  // the wrapper's last statement has no value
}

InDesignModel::BodyResult InDesignModel::runBody(const std::string& body) {
    // Selection is tested first, so a body holding both marker sets counts as a selection script.
    if (contains(body, "app.selection") && contains(body, "geometricBounds") && contains(body, "gb.join(\", \")"))
        return selection(body);
    if (contains(body, "sp.graphicLines.add()") && contains(body, "doc.swatches.item(LColor)")) return line(body);
    BodyResult unknown;
    unknown.known = false;
    return unknown;
}

InDesignModel::BodyResult InDesignModel::selection(const std::string& body) {
    BodyResult r;
    r.kind = "selection";
    if (!scenario_.hasDocument) {
        r.threw = true;
        r.text = "No documents are open.";
        return r;
    }
    const auto h = assignedEnum(body, "horizontalMeasurementUnits");
    const auto v = assignedEnum(body, "verticalMeasurementUnits");
    const auto x = h ? unitOfEnum(*h) : std::nullopt;
    const auto y = v ? unitOfEnum(*v) : std::nullopt;
    // When both units are missing, the horizontal one is named.
    if (!x || !y) {
        r.threw = true;
        r.text = std::string("Invalid value for set property '") +
                 (!x ? "horizontalMeasurementUnits" : "verticalMeasurementUnits") +
                 "'. Expected MeasurementUnits enumerator, but received nothing.";
        return r;
    }
    const auto& selected = scenario_.document.selection;
    if (selected.empty()) {
        r.text = "false";
        return r;
    }
    std::string all;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // selection holds indices into items. Bounds are stored in points in top, left, bottom,
        // right order. Example: {72, 36, 144, 108} with both units "in" gives "{{1, 0.5, 2,
        // 1.5}}".
        const Item& item = scenario_.document.items[std::size_t(selected[i])];
        if (item.text) {
            // Its geometricBounds is undefined; the stand-in does not mimic the engine's TypeError text.
            r.known = false;
            return r;
        }
        const double* b = item.bounds;
        all += (i ? ", {" : "{") + jsNumber(convert(b[0], "pt", *y)) + ", " + jsNumber(convert(b[1], "pt", *x)) +
               ", " + jsNumber(convert(b[2], "pt", *y)) + ", " + jsNumber(convert(b[3], "pt", *x)) + "}";
    }
    r.text = "{" + all + "}";
    return r;
}

InDesignModel::BodyResult InDesignModel::line(const std::string& body) {
    BodyResult r;
    r.kind = "line";
    // "false" remains for every failure after the variables are found.
    r.text = "false";  // the script's own catch
    const auto x1 = quotedVar(body, "x1"), y1 = quotedVar(body, "y1"), x2 = quotedVar(body, "x2"),
               y2 = quotedVar(body, "y2"), weight = quotedVar(body, "tHaba"), swatch = quotedVar(body, "LColor");
    if (!x1 || !y1 || !x2 || !y2 || !weight || !swatch) {
        r.known = false;
        return r;
    }
    // Cleared only once the script is recognized, so an unrecognized script leaves the previous
    // line in place.
    lastLineJson.clear();
    if (!scenario_.hasDocument) return r;  // app.activeDocument throws

    // UnitValue(...).as("pt") + " pt", read back as points by geometricBounds:
    // the shortest text of a double reads back as the same double.
    const auto x1pt = unitValueInPoints(*x1), y1pt = unitValueInPoints(*y1), x2pt = unitValueInPoints(*x2),
               y2pt = unitValueInPoints(*y2), tpt = unitValueInPoints(*weight);
    // An unparsable length adds no line and answers "false".
    if (!x1pt || !y1pt || !x2pt || !y2pt || !tpt) return r;

    // graphicLines.add() makes a line with weight 1 and Black; each later
    // failure leaves it in the document as far as it got.
    double strokeWeight = 1;
    std::string strokeColor = "Black";
    bool drawn = false;
    // A negative weight keeps weight 1 and Black. An unknown swatch keeps Black but takes the
    // weight. Either way the line is recorded and the answer stays "false".
    if (*tpt >= 0) {
        strokeWeight = *tpt;
        for (const auto& name : scenario_.document.swatches)
            if (name == *swatch) drawn = true;
        if (drawn) strokeColor = *swatch;
    }
    // Bounds are written in y1, x1, y2, x2 order, in points.
    lastLineJson = "{\"bounds\":[" + jsNumber(*y1pt) + "," + jsNumber(*x1pt) + "," + jsNumber(*y2pt) + "," +
                   jsNumber(*x2pt) + "],\"strokeWeight\":" + jsNumber(strokeWeight) +
                   ",\"strokeColor\":" + jsonString(strokeColor) + "}";
    if (drawn) r.text = "true";
    return r;
}

}  // namespace standin
