// The number check that runs before anything is sent to InDesign.
#include <gtest/gtest.h>

#include "app/logic/mark_fields.h"

#include <string>

#include "engine/number_text.h"

namespace quirewell {
namespace {

TEST(PlainDecimal, AcceptsOnlyOptionalMinusDigitsAndFraction) {
    for (const char* ok : {"0", "10", "-3", "0.2", "-12.75", "007", "-0"})
        EXPECT_TRUE(isPlainDecimal(ok)) << ok;
    for (const char* bad : {"", "-", ".5", "5.", "+5", " 5", "5 ", "1e3", "1,5", "１０", "abc", "1.2.3",
                            "--1", "0x10", "５"})
        EXPECT_FALSE(isPlainDecimal(bad)) << bad;
}

struct FieldCase {
    const char* markLength;
    const char* lineWeight;
    const char* bleed;
    const char* message;  // empty: nothing wrong
};

TEST(MarkFieldProblem, NamesTheFirstBadFieldByItsLabel) {
    const FieldCase cases[] = {
        {"10", "0.2", "3", ""},
        {"0", "0", "0", ""},
        {"-5", "0", "-3", ""},  // negative marks and bleeds stay allowed
        {"-5", "-0.0", "3", ""},
        {"abc", "0.2", "3", "トンボ長：の値が正しくありません。数値を入力して下さい。"},
        {"", "x", "y", "トンボ長：の値が正しくありません。数値を入力して下さい。"},
        {"10", "", "3", "トンボ幅：の値が正しくありません。数値を入力して下さい。"},
        {"10", "0.2pt", "3", "トンボ幅：の値が正しくありません。数値を入力して下さい。"},
        {"10", "-0.1", "3", "トンボ幅：の値が正しくありません。0以上の数値を入力して下さい。"},
        {"10", "0.2", "3 ", "塗り足し：の値が正しくありません。数値を入力して下さい。"},
        {"10", "0.2", "\"", "塗り足し：の値が正しくありません。数値を入力して下さい。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markFieldProblem(c.markLength, c.lineWeight, c.bleed), c.message)
            << c.markLength << " | " << c.lineWeight << " | " << c.bleed;
}

// The mark length and the bleed go to the engine as numbers: what the engine
// would refuse gets the field's message here, before InDesign is asked anything.
TEST(MarkFieldProblem, RefusesWhatTheEngineRefusesWithTheFieldsMessage) {
    const std::string huge = "1" + std::string(301, '0');         // 1e301, above the engine's limit
    const std::string limit = "-1" + std::string(300, '0');       // -1e300, the engine takes it
    const std::string tiny = "0." + std::string(400, '0') + "1";  // 1e-401, below double range
    for (const std::string& text : {huge, "-" + huge, tiny})
        ASSERT_FALSE(parseUsableNumber(text)) << text;
    ASSERT_TRUE(parseUsableNumber(limit));

    const std::string markLength = "トンボ長：の値が正しくありません。数値を入力して下さい。";
    const std::string bleed = "塗り足し：の値が正しくありません。数値を入力して下さい。";
    EXPECT_EQ(markFieldProblem(huge, "0.2", "3"), markLength);
    EXPECT_EQ(markFieldProblem("-" + huge, "0.2", "3"), markLength);
    EXPECT_EQ(markFieldProblem(tiny, "0.2", "3"), markLength);
    EXPECT_EQ(markFieldProblem("10", "0.2", huge), bleed);
    EXPECT_EQ(markFieldProblem("10", "0.2", tiny), bleed);
    EXPECT_EQ(markFieldProblem(limit, "0.2", limit), "");
}

}  // namespace
}  // namespace quirewell
