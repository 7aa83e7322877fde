/*
 * Builds a JavaScript text that switches the active document's measurement units, reads each
 * selected item's geometricBounds, restores the units and leaves its answer in myResult. It then
 * reads that answer back into SelectionBounds. isBoundsList checks the brace shape and number
 * syntax on the raw answer. parseSelectionAnswer then drops braces and blanks and splits on
 * commas, so items are formed only by counting fields, not by the groups themselves.
 */
#include "app/logic/selection_query.h"

#include <cstddef>
#include <vector>

#include "app/logic/mark_fields.h"

namespace quirewell {

std::string SelectionBoundsScript(const std::string& sUnit) {
    // sUnit is pasted unquoted after "MeasurementUnits.", so it must be a member name as it
    // stands.
    const std::string lines[] = {
        "(function () {",
        "    var doc = app.activeDocument;",
        "    var vp = doc.viewPreferences;",
        "    var oldXUnits = vp.horizontalMeasurementUnits;",
        "    var oldYUnits = vp.verticalMeasurementUnits;",
        "    vp.horizontalMeasurementUnits = MeasurementUnits." + sUnit + ";",
        "    vp.verticalMeasurementUnits   = MeasurementUnits." + sUnit + ";",
        "    var sel = app.selection;",
        "    if (sel.length === 0) {",
        // Put the units back and answer "false" without reading any bounds.
        "        vp.horizontalMeasurementUnits = oldXUnits; vp.verticalMeasurementUnits = oldYUnits; "
        "myResult = \"false\"; return;",
        "    }",
        "    var resultArr = [];",
        "    for (var i = 0; i < sel.length; i++) {",
        "        var gb = sel[i].geometricBounds; // [y1, x1, y2, x2]",
        "        var one = \"{\" + gb.join(\", \") + \"}\";",
        "        resultArr.push(one);",
        "    }",
        "    vp.horizontalMeasurementUnits = oldXUnits;",
        "    vp.verticalMeasurementUnits   = oldYUnits;",
        "    var finalStr = \"{\" + resultArr.join(\", \") + \"}\";",
        "    myResult = finalStr;",
        "})();",
    };
    std::string script;
    for (const auto& line : lines) {
        // A CR goes between lines, never before the first or after the last.
        if (!script.empty()) script += '\r';
        script += line;
    }
    return script;
}

namespace {

// A number as JavaScript writes one: -12.5, 3, 4.5e-13, 1e+21.
bool isNumberText(const std::string& s) {
    // Everything before the first e or E must be a plain decimal.
    const std::size_t e = s.find_first_of("eE");
    if (e == std::string::npos) return isPlainDecimal(s);
    if (!isPlainDecimal(s.substr(0, e))) return false;
    std::string exponent = s.substr(e + 1);
    // isPlainDecimal takes only a leading minus, so a plus is turned into one: "1e+21" gives
    // exponent "-21", which passes.
    if (!exponent.empty() && exponent[0] == '+') exponent[0] = '-';
    // The exponent: an optional sign and digits, no fraction.
    return isPlainDecimal(exponent) && exponent.find('.') == std::string::npos;
}

std::string withoutBracesAndBlanks(const std::string& answer) {
    std::string cleaned;
    for (char c : answer)
        if (c != '{' && c != '}' && c != ' ') cleaned += c;
    return cleaned;
}

// An empty text gives no fields; n commas give n+1 fields, empty ones kept: "1,,2" gives "1", "",
// "2". On the last pass comma is npos, so substr takes the rest.
std::vector<std::string> splitFields(const std::string& cleaned) {
    std::vector<std::string> fields;
    if (cleaned.empty()) return fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = cleaned.find(',', start);
        fields.push_back(cleaned.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

}  // namespace

// The script's shape, blanks aside: {{n, n, ...}, {n, ...}, ...} or {}.
bool isBoundsList(const std::string& answer) {
    std::string text;
    for (char c : answer)
        if (c != ' ') text += c;
    // The shortest accepted answer is "{}". It has no groups and passes, and parseSelectionAnswer
    // then empties the arrays.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    const std::string inner = text.substr(1, text.size() - 2);
    std::size_t at = 0;
    while (at < inner.size()) {
        // Every group after the first must come right after a comma.
        if (at > 0) {
            if (inner[at] != ',') return false;
            ++at;
        }
        if (at >= inner.size() || inner[at] != '{') return false;
        const std::size_t close = inner.find('}', at);
        if (close == std::string::npos) return false;
        const std::string group = inner.substr(at + 1, close - at - 1);
        // Braces inside a group are refused, so only two levels are accepted.
        if (group.find('{') != std::string::npos) return false;
        for (const auto& field : splitFields(group))
            if (!isNumberText(field)) return false;
        if (group.empty()) return false;
        at = close + 1;
    }
    return true;
}

SelectionAnswer parseSelectionAnswer(const std::string& answer, SelectionBounds& bounds) {
    const std::string cleaned = withoutBracesAndBlanks(answer);
    // Braces and blanks are removed first, so "{false}" and " false" also count as nothing
    // selected.
    if (cleaned == "false") return SelectionAnswer::NothingSelected;
    if (!isBoundsList(answer)) return SelectionAnswer::Failed;

    const std::vector<std::string> fields = splitFields(cleaned);
    // One item for one to seven fields, then one per full group of four.
    const std::size_t items = fields.empty() ? 0 : (fields.size() < 8 ? 1 : fields.size() / 4);
    // Indexes past the end give an empty string, which fills the missing places of a short first
    // group.
    auto field = [&](std::size_t index) { return index < fields.size() ? fields[index] : std::string(); };

    // assign drops every earlier entry before filling.
    bounds.BY1.assign(items, {});
    bounds.BX1.assign(items, {});
    bounds.BY2.assign(items, {});
    bounds.BX2.assign(items, {});
    for (std::size_t i = 0; i < items; ++i) {
        bounds.BY1[i] = field(4 * i);
        bounds.BX1[i] = field(4 * i + 1);
        bounds.BY2[i] = field(4 * i + 2);
        bounds.BX2[i] = field(4 * i + 3);
    }
    return SelectionAnswer::Filled;
}

}  // namespace quirewell
