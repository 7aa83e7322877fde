/*
 * Turns a product name into a ProgID by splitting it at single blanks and deciding by the field
 * count which fields follow "InDesign.Application", with readLeadingDecimal reading the year that
 * picks the "CC." infix or the "_J" suffix.
 */
#include "bridge/progid_rules.h"

#include <algorithm>
#include <vector>

namespace quirewell {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Two blanks in a row give an empty field, so the count changes with them.
std::vector<std::string_view> splitAtBlanks(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

}  // namespace

double readLeadingDecimal(std::string_view field) {
    double value = 0.0;
    std::size_t i = 0;
    // Digits build the whole part; with no leading digit the field reads 0.
    for (; i < field.size() && isDigit(field[i]); ++i) value = value * 10.0 + (field[i] - '0');
    if (i == 0) return 0.0;
    // The fraction is read only when a digit follows the dot: "2018.5x" reads 2018.5, "2024\r\n"
    // reads 2024.
    if (i + 1 < field.size() && field[i] == '.' && isDigit(field[i + 1])) {
        double scale = 0.1;
        for (++i; i < field.size() && isDigit(field[i]); ++i, scale /= 10.0) value += (field[i] - '0') * scale;
    }
    return value;
}

std::string progIdFromProductName(std::string_view productName) {
    const std::vector<std::string_view> fields = splitAtBlanks(productName);

    std::string progId(kBareProgId);
    if (fields.size() == 4) {
        // The line end still rides in field 4 here, ahead of "_J"; it goes below.
        progId += ".";
        progId += fields[2];
        progId += ".";
        progId += fields[3];
        // "Adobe InDesign CC 2017\r\n" builds "InDesign.Application.CC.2017\r\n_J", and the erase
        // below gives "InDesign.Application.CC.2017_J"; 2018 gets no suffix.
        if (readLeadingDecimal(fields[3]) < 2018.0) progId += "_J";
    } else if (fields.size() == 3) {
        // "Adobe InDesign 2024" gives ".2024", while 2019 is not above 2019 and gives
        // "InDesign.Application.CC.2019".
        progId += readLeadingDecimal(fields[2]) > 2019.0 ? "." : ".CC.";
        progId += fields[2];
    }

    std::erase(progId, '\n');
    std::erase(progId, '\r');
    return progId;
}

}  // namespace quirewell
