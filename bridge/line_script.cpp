/*
 * Fills a fixed 40-line ExtendScript template with escaped values and joins the lines with CR LF.
 * The script switches the document's ruler units to points, converts every value with UnitValue,
 * adds a graphic line to the active spread, restores the units and sets myResult to "true";
 * anything it throws sets "false". It declares myResult itself, which the code wrapScript adds
 * after it reads.
 */
#include "bridge/line_script.h"

#include <array>
#include <string_view>

#include "bridge/js_string_escape.h"

namespace quirewell {

// InDesign's geometricBounds order is top, left, bottom, right, so the script puts y1 before x1
// and y2 before x2.
std::string buildLineScript(const LineScriptValues& v) {
    // Escaping keeps a quote or line end inside a value from ending the literal, e.g. the swatch
    // My "Red" is written as My \"Red\".
    auto quoted = [](std::string_view before, const std::string& value, std::string_view after) {
        std::string line(before);
        line += escapeJsStringContent(value);
        line += after;
        return line;
    };

    // The odd spacing and the comments are part of the text InDesign receives.
    const std::array<std::string, 40> lines = {
        "try {",
        "    app.activate();",
        "    function toValue(v) {",
        "        return UnitValue(v).as(\"pt\");  // InDesign内部はptで扱うため",
        "    }",
        "    var doc = app.activeDocument;",
        "    var sp  = app.activeWindow.activeSpread;",
        "    var myResult;",
        quoted("    var x1 = \"", v.x1, "\"; // 左"),
        quoted("    var y1 = \"", v.y1, "\";  // 上"),
        quoted("    var x2 = \"", v.x2, "\"; // 幅"),
        quoted("    var y2 = \"", v.y2, "\"; // 高さ"),
        quoted("    var tHaba = \"", v.weight, "\"; // 線幅"),
        quoted("    var LColor = \"", v.swatch, "\";  // 線色"),
        "    var vp = doc.viewPreferences;",
        "    var oldXUnits = vp.horizontalMeasurementUnits;",
        "    var oldYUnits = vp.verticalMeasurementUnits;",
        "    vp.horizontalMeasurementUnits = MeasurementUnits.POINTS;",
        "    vp.verticalMeasurementUnits   = MeasurementUnits.POINTS;",
        "    var x1pt = UnitValue(x1).as(\"pt\")+\" pt\";",
        "    var y1pt = UnitValue(y1).as(\"pt\")+\" pt\";",
        "    var x2pt  = UnitValue(x2).as(\"pt\")+\" pt\";",
        "    var y2pt  = UnitValue(y2).as(\"pt\")+\" pt\";",
        "    var tpt  = UnitValue(tHaba).as(\"pt\")+\" pt\";",
        "    var bounds = [",
        "        y1pt,",
        "        x1pt,",
        "        y2pt,",
        "        x2pt",
        "    ];",
        "    var line = sp.graphicLines.add();",
        "    line.geometricBounds = bounds;",
        "    line.strokeWeight = tpt;",
        "    line.strokeColor  = doc.swatches.item(LColor);",
        "    vp.horizontalMeasurementUnits = oldXUnits;",
        "    vp.verticalMeasurementUnits   = oldYUnits;",
        "    myResult = \"true\";",
        "} catch (e) {",
        "    myResult = \"false\";",
        "}",
    };

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes only before each line after the first, so the text ends without a
        // line end; wrapScript adds its own.
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace quirewell
