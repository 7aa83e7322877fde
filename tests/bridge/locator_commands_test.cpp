#include <gtest/gtest.h>

#include <string>

#include "bridge/locator_commands.h"

using quirewell::productNameCommand;

namespace {

std::string command(const std::string& quotedPath, bool literal) {
    return std::string("powershell -command \"(Get-Item ") + (literal ? "-LiteralPath '" : "'") + quotedPath +
           "').VersionInfo.ProductName";
}

// Inside PowerShell's single quotes only a quote character is special, and a
// doubled one stands for itself. Get-Item reads [, ] and the backtick as
// wildcard syntax unless the path is given as -LiteralPath.
TEST(ProductNameCommand, QuotesInThePathAreDoubledAndWildcardSyntaxGoesAsLiteralPath) {
    const struct {
        const char* what;
        std::string path;
        std::string inQuotes;
        bool literal = false;
    } cases[] = {
        {"ordinary path", R"(C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe)",
         R"(C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe)"},
        {"Japanese folder and $", "D:\\ソフト\\$env x\\InDesign.exe", "D:\\ソフト\\$env x\\InDesign.exe"},
        {"backtick", "D:\\ソフト\\$env `x\\InDesign.exe", "D:\\ソフト\\$env `x\\InDesign.exe", true},
        {"brackets", R"(C:\Program Files\Adobe [2024]\InDesign.exe)", R"(C:\Program Files\Adobe [2024]\InDesign.exe)",
         true},
        {"a closing bracket alone", R"(C:\Adobe]\InDesign.exe)", R"(C:\Adobe]\InDesign.exe)", true},
        // Read as a pattern, a bracket left open is refused outright.
        {"an opening bracket alone", R"(C:\Adobe [old\InDesign.exe)", R"(C:\Adobe [old\InDesign.exe)", true},
        {"brackets and an apostrophe", R"(C:\O'Brien [old]\InDesign.exe)", R"(C:\O''Brien [old]\InDesign.exe)", true},
        {"apostrophe in a folder", R"(C:\Users\O'Brien\InDesign.exe)", R"(C:\Users\O''Brien\InDesign.exe)"},
        {"a folder that would end the string", R"(C:\x';Start-Process calc;'\InDesign.exe)",
         R"(C:\x'';Start-Process calc;''\InDesign.exe)"},
        {"two in a row", "C:\\a''b\\InDesign.exe", "C:\\a''''b\\InDesign.exe"},
        // PowerShell also ends a single-quoted string at the typographic quotes.
        {"typographic quotes", "C:\\‘a’‚b‛\\InDesign.exe", "C:\\‘‘a’’‚‚b‛‛\\InDesign.exe"},
        {"other punctuation of that block", "C:\\a–b“c”\\InDesign.exe", "C:\\a–b“c”\\InDesign.exe"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(productNameCommand(c.path), command(c.inQuotes, c.literal)) << c.what;
}

}  // namespace
