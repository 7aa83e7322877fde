/*
 * Tests getSerial, which runs the wmic identifying-number command through a command runner, passes
 * its output through a text decoder and takes the field that follows the first two-blank gap.
 * FakeCommandRunner replays the queued results in order and records every command line. The table
 * shows that an empty result, a "Default string" placeholder or a field made only of line ends
 * leads to another run, up to six in all. It also shows which CR and LF characters are removed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/wmic_fallback.h"
#include "support/fake_platform.h"
#include "update/logic/identifying_number.h"

namespace quirewell {
namespace {

struct SerialCase {
    const char* name;
    std::vector<std::string> outputs;  // one per run; empty output after the last
    std::string expected;
    // This is the number of command runs getSerial must make before it answers.
    std::size_t runs;
};

class GetSerialTable : public ::testing::TestWithParam<SerialCase> {};

TEST_P(GetSerialTable, AnswersTheSecondFieldAfterTheExpectedRuns) {
    const SerialCase& c = GetParam();
    testing::FakeCommandRunner runner;
    // Each queued result has exit code 0 and the given output.
    for (const auto& out : c.outputs) runner.results.push_back({0, out, false});
    testing::PassThroughDecoder decoder;

    // Exactly two blanks open the field and the next two-blank gap ends it, so "X   Y" keeps one
    // blank. CR LF pairs are dropped first and then any CR left over, while a lone LF stays. After
    // "\r\r\r\n" is cleaned, nothing is left, which counts as empty.
    EXPECT_EQ(getSerial(runner, decoder), c.expected);
    ASSERT_EQ(runner.commandLines.size(), c.runs);
    // Every run, the retries included, sends the same wmic command line.
    for (const auto& line : runner.commandLines) EXPECT_EQ(line, kWmicIdentifyingNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, GetSerialTable,
    ::testing::Values(
        SerialCase{"FieldBetweenTwoGaps", {"X  Y  Z"}, "Y", 1},
        SerialCase{"ThreeBlanksKeepOne", {"X   Y"}, " Y", 1},
        SerialCase{"NoGapInAnyRun", std::vector<std::string>(6, "X Y"), "", 6},
        SerialCase{"PlaceholderInEveryRun",
                   std::vector<std::string>(7, "IdentifyingNumber  \r\r\nDefault string  \r\r\n"),
                   "", 6},
        SerialCase{"NumberOnSecondRun", {"", "H  \r\r\nN1  \r\r\n", "H  \r\r\nN2  \r\r\n"}, "N1", 2},
        SerialCase{"LoneLineFeedKept", {"H  A\nB\n"}, "A\nB\n", 1},
        SerialCase{"CrLfPairsThenLoneCrs", {"H  \r\r\nA\r\nB\rC\n\r  "}, "ABC\n", 1},
        SerialCase{"TabsAndInnerBlanksKept", {"H  \tA B\t"}, "\tA B\t", 1},
        SerialCase{"OnlyCrsCountAsEmpty", std::vector<std::string>(6, "H  \r\r\r\n  "), "", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetSerial, ReadsTheNumberFromWmicsTableLayout) {
    // wmic pads each cell to the column width, adds two blanks and ends the row
    // with CR CR LF; one more CR CR LF closes the table.
    std::ifstream file(QUIREWELL_FIXTURES "/update/wmic_identifyingnumber.txt", std::ios::binary);
    ASSERT_TRUE(file) << "fixture missing";
    // The fixture is read in binary mode, so its CR CR LF row endings arrive unchanged, and the
    // check below guards that.
    const std::string table{std::istreambuf_iterator<char>(file), {}};
    ASSERT_NE(table.find("\r\r\n"), std::string::npos) << "fixture lost its CR CR LF";

    testing::FakeCommandRunner runner;
    runner.results.push_back({0, table, false});
    testing::PassThroughDecoder decoder;
    EXPECT_EQ(getSerial(runner, decoder), "5CD1234XYZ");
    EXPECT_EQ(runner.commandLines.size(), 1u);
}

// Stands in for Shift_JIS decoding: turns the bytes 0x82 0x60 (full-width A)
// into UTF-8, so the test sees whether the decoded text is what gets parsed.
class FullWidthADecoder : public platform::TextDecoder {
public:
    // Every byte other than the pair 0x82 0x60 is copied through as it is.
    std::string shiftJisToUtf8(std::string_view bytes) override {
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\x82' && i + 1 < bytes.size() && bytes[i + 1] == '\x60') {
                out += "\xEF\xBC\xA1";
                ++i;
            } else {
                out += bytes[i];
            }
        }
        return out;
    }
};

TEST(GetSerial, ParsesTheDecodedText) {
    testing::FakeCommandRunner runner;
    runner.results.push_back({0, "H  \r\r\n\x82\x60" "1  \r\r\n", false});
    FullWidthADecoder decoder;
    // The expected field is the decoder's three UTF-8 bytes and then "1", not the raw 0x82 0x60.
    // So the parsing runs on decoded text.
    EXPECT_EQ(getSerial(runner, decoder), "\xEF\xBC\xA1" "1");
}

TEST(GetSerial, IgnoresTheExitCode) {
    testing::FakeCommandRunner runner;
    // Exit code 1 still yields "N" after a single run.
    runner.results.push_back({1, "H  N  ", false});
    testing::PassThroughDecoder decoder;
    EXPECT_EQ(getSerial(runner, decoder), "N");
    EXPECT_EQ(runner.commandLines.size(), 1u);
}

}  // namespace
}  // namespace quirewell
