#include <gtest/gtest.h>

#include <string>

#include "bridge/locator_commands.h"

using quirewell::productNameCommand;

namespace {

std::string command(const std::string& quotedPath) {
    return "powershell -command \"(Get-Item '" + quotedPath + "').VersionInfo.ProductName";
}

// Inside PowerShell's single quotes only a quote character is special, and a
// doubled one stands for itself.
TEST(ProductNameCommand, QuotesInThePathAreDoubledAndNothingElseChanges) {
    const struct {
        const char* what;
        std::string path;
        std::string inQuotes;
    } cases[] = {
        {"ordinary path", R"(C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe)",
         R"(C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe)"},
        {"Japanese folder, $ and backtick", "D:\\ソフト\\$env `x\\InDesign.exe", "D:\\ソフト\\$env `x\\InDesign.exe"},
        {"apostrophe in a folder", R"(C:\Users\O'Brien\InDesign.exe)", R"(C:\Users\O''Brien\InDesign.exe)"},
        {"a folder that would end the string", R"(C:\x';Start-Process calc;'\InDesign.exe)",
         R"(C:\x'';Start-Process calc;''\InDesign.exe)"},
        {"two in a row", "C:\\a''b\\InDesign.exe", "C:\\a''''b\\InDesign.exe"},
        // PowerShell also ends a single-quoted string at the typographic quotes.
        {"typographic quotes", "C:\\‘a’‚b‛\\InDesign.exe", "C:\\‘‘a’’‚‚b‛‛\\InDesign.exe"},
        {"other punctuation of that block", "C:\\a–b“c”\\InDesign.exe", "C:\\a–b“c”\\InDesign.exe"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(productNameCommand(c.path), command(c.inQuotes)) << c.what;
}

}  // namespace
