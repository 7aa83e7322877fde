/*
 * Tests two helpers for download addresses: encodeAddressPath percent-encodes characters in the
 * path that would change how the path is read, and hasDotSegment reports any path segment that is
 * exactly one or two dots.
 */
#include <gtest/gtest.h>

#include <string>

#include "update/logic/download_address.h"

namespace quirewell {
namespace {

// Existing percent sequences are encoded again, %41 becoming %2541, so nothing is decoded on the
// way; non-ASCII goes out as its UTF-8 bytes, 版 as %E7%89%88, while unreserved characters,
// sub-delimiters, colon, at-sign and slashes stay.
TEST(EncodeAddressPath, EncodesWhatWouldChangeThePath) {
    const struct {
        std::string address;
        std::string encoded;
    } cases[] = {
        {"https://h/download/Quirewell310.zip", "https://h/download/Quirewell310.zip"},
        {"https://h:8443/download/a#b?c.exe", "https://h:8443/download/a%23b%3Fc.exe"},
        {"https://h/download/100%.zip", "https://h/download/100%25.zip"},
        {"https://h/download/%41.zip", "https://h/download/%2541.zip"},
        {"https://h/download/a b\tc.zip", "https://h/download/a%20b%09c.zip"},
        {"https://h/download/版.zip", "https://h/download/%E7%89%88.zip"},
        {"https://h/download/a\\b[c]{d}|e^f`g\"<h>.zip",
         "https://h/download/a%5Cb%5Bc%5D%7Bd%7D%7Ce%5Ef%60g%22%3Ch%3E.zip"},
        {"https://h/download/sub/dir/a-b_c~d!$&'()*+,;=:@.zip",
         "https://h/download/sub/dir/a-b_c~d!$&'()*+,;=:@.zip"},
        {"https://h", "https://h"},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeAddressPath(c.address), c.encoded) << c.address;
}

// Dots count only as a whole segment between slashes or backslashes: three dots, .hidden, a..b and
// c. pass, and the dot in a host name is no segment.
TEST(HasDotSegment, FindsSegmentsThatAreOneOrTwoDots) {
    const struct {
        std::string address;
        bool dot;
    } cases[] = {
        {"https://h/download/../evil.exe", true},
        {"https://h/download/sub/../../evil.exe", true},
        {"https://h/download/./Q.zip", true},
        {"https://h/download/x/..", true},
        {"https://h/download/x/.", true},
        {"https://h/download/..\\evil.exe", true},
        {"https://h/download/x\\.\\Q.zip", true},
        {"https://h/download/Q.zip", false},
        {"https://h/download/...", false},
        {"https://h/download/.hidden", false},
        {"https://h/download/a..b/c.", false},
        {"https://h/download/", false},
        {"https://h.example", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasDotSegment(c.address), c.dot) << c.address;
}

}  // namespace
}  // namespace quirewell
