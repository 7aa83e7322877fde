/*
 * Tests how an InDesign product name, read as text that may end in a line end, becomes a COM
 * ProgID, and how the leading number of a name field is read. The cases show that the rule works
 * on blank-separated fields by position. Doubled or leading blanks therefore shift the fields and
 * change the result, while a name with too few fields, or an error text, falls back to the bare
 * "InDesign.Application".
 */
#include <gtest/gtest.h>

#include "bridge/progid_rules.h"

using quirewell::progIdFromProductName;
using quirewell::readLeadingDecimal;

TEST(ProgIdRules, ProductNameToProgId) {
    struct Case {
        const char* productName;
        const char* progId;
    };
    // Only these pairs define the mapping; for example "2019.5" reads above 2019 and loses the CC
    // part, while "2017.9" keeps CC and gains "_J".
    const Case cases[] = {
        {"Adobe InDesign 2024\r\n", "InDesign.Application.2024"},
        {"Adobe InDesign 2020\r\n", "InDesign.Application.2020"},
        {"Adobe InDesign 2019\r\n", "InDesign.Application.CC.2019"},
        {"Adobe InDesign 2019.5\r\n", "InDesign.Application.2019.5"},
        {"Adobe InDesign CC 2019\r\n", "InDesign.Application.CC.2019"},
        {"Adobe InDesign CC 2018\r\n", "InDesign.Application.CC.2018"},
        {"Adobe InDesign CC 2017\r\n", "InDesign.Application.CC.2017_J"},
        {"Adobe InDesign CC 2017.9\r\n", "InDesign.Application.CC.2017.9_J"},
        {"Adobe InDesign\r\n", "InDesign.Application"},
        {"", "InDesign.Application"},
        {"\r\n", "InDesign.Application"},
        // A field that does not start with a digit reads 0.
        {"Adobe InDesign CS6\r\n", "InDesign.Application.CC.CS6"},
        {"Adobe InDesign 2025 Beta\r\n", "InDesign.Application.2025.Beta_J"},
        // Without a line end at the end.
        {"Adobe InDesign 2024", "InDesign.Application.2024"},
        {"Adobe InDesign 2019", "InDesign.Application.CC.2019"},
        {"Adobe InDesign CC 2017", "InDesign.Application.CC.2017_J"},
        {"Adobe InDesign 2024\n", "InDesign.Application.2024"},
        // Two blanks in a row make an empty field and change the count.
        {"Adobe InDesign  2024\r\n", "InDesign.Application..2024"},
        {"Adobe  InDesign 2024\r\n", "InDesign.Application.InDesign.2024"},
        {"Adobe InDesign CC  2017\r\n", "InDesign.Application"},
        {" Adobe InDesign 2017\r\n", "InDesign.Application.InDesign.2017_J"},
        {"Adobe InDesign 2024 \r\n", "InDesign.Application.2024._J"},
        // An error text from powershell instead of a product name.
        {"Get-Item : Cannot find path 'C:\\x' because it does not exist.\r\n", "InDesign.Application"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progIdFromProductName(c.productName), c.progId) << "product name: " << c.productName;
    }
}

TEST(ProgIdRules, NoLineEndSurvivesAnywhere) {
    // Each name has a CR or LF inside a field; whatever fields result, the built ID must carry
    // neither character.
    for (const char* name : {"Adobe InDesign\r\n 2024\r\n", "Adobe\r InDesign CC 2017\r\n", "Adobe\n InDesign 2019\n\r"}) {
        const std::string progId = progIdFromProductName(name);
        EXPECT_EQ(progId.find_first_of("\r\n"), std::string::npos) << progId;
    }
    // CR LF inside a field is dropped, and "_J" then follows the year directly.
    EXPECT_EQ(progIdFromProductName("Adobe InDesign CC\r\n 2017\r\n"), "InDesign.Application.CC.2017_J");
}

TEST(ProgIdRules, LeadingDecimal) {
    struct Case {
        const char* field;
        double value;
    };
    const Case cases[] = {
        {"2024\r\n", 2024.0}, {"2024", 2024.0},  {"2019.5", 2019.5}, {"2018.", 2018.0}, {"007x", 7.0},
        {"CS6", 0.0},         {"", 0.0},         {"-2024", 0.0},     {".5", 0.0},       {"2017_J", 2017.0},
        {"12.25.3", 12.25},
    };
    // The reader takes digits and at most one dot with digits: "12.25.3" stops at 12.25, "2018."
    // reads 2018, and a leading sign or dot reads 0.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readLeadingDecimal(c.field), c.value) << "field: " << c.field;
}
