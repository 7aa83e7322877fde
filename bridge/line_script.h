#pragma once
// The script that draws one graphic line on the front spread and answers
// "true", or "false" when anything in InDesign failed.

#include <string>

namespace quirewell {

// The texts the script converts to points, each a number with its unit
// ("12.5mm", "0.2pt"), and the swatch name. Written into string literals.
struct LineScriptValues {
    std::string x1;
    std::string y1;
    std::string x2;
    std::string y2;
    std::string weight;
    std::string swatch;
};

// The 40 script lines joined by CR LF, without a line end after the last.
std::string buildLineScript(const LineScriptValues& values);

}  // namespace quirewell
