#include <gtest/gtest.h>

#include <string>

#include "update/logic/download_name.h"

namespace quirewell {
namespace {

TEST(DownloadFileName, TakesThePartAfterTheLastSlashOrBackslash) {
    const struct {
        std::string address;
        std::string name;
    } cases[] = {
        {"https://h/download/Quirewell310.zip", "Quirewell310.zip"},
        {"https://h/download/sub/dir/Q.zip", "Q.zip"},
        {"https://h/download/a\\b\\Q.zip", "Q.zip"},
        {"https://h/download/a\\b/Q.zip", "Q.zip"},
        {"https://h/download/a/b\\Q.zip", "Q.zip"},
        {"https://h/download/", ""},
        {"https://h/download/..", ".."},
        {"https://h/download/x\\..", ".."},
        {"no-separator.zip", "no-separator.zip"},
    };
    for (const auto& c : cases) EXPECT_EQ(downloadFileName(c.address), c.name) << c.address;
}

TEST(IsUsableFileName, AcceptsPlainNames) {
    for (const char* name : {"Quirewell310.zip", "Q", ".hidden", "a b.zip", "版3.zip",
                             "CONSOLE.zip", "con-1.txt", "a..b"})
        EXPECT_TRUE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsNamesWindowsCannotHoldOrThatLeaveTheFolder) {
    for (const char* name :
         {"", ".", "..", "a<b", "a>b", "a:b", "a\"b", "a/b", "a\\b", "a|b", "a?b", "a*b",
          "a\tb", "a\nb", "a\rb", "a\x7f" "b", "a\x01" "b", "name.", "name ", "CON", "con.zip",
          "NUL.tar.gz", "com1.zip", "LPT9", "aux .txt"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsAnEmbeddedNul) {
    EXPECT_FALSE(isUsableFileName(std::string("a\0b.zip", 7)));
}

TEST(NumberedFileName, PutsTheNumberBeforeTheExtension) {
    const struct {
        std::string name;
        int n;
        std::string numbered;
    } cases[] = {
        {"Q.zip", 1, "Q.zip"},
        {"Q.zip", 2, "Q (2).zip"},
        {"Q.zip", 13, "Q (13).zip"},
        {"Q.tar.gz", 2, "Q.tar (2).gz"},
        {"README", 3, "README (3)"},
        {".hidden", 2, ".hidden (2)"},
        {"a b.zip", 2, "a b (2).zip"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberedFileName(c.name, c.n), c.numbered) << c.name;
}

}  // namespace
}  // namespace quirewell
