/*
 * Tests variantToText on each Variant kind shown: empty gives an empty string, a boolean gives
 * "true", and integers and doubles give their decimal text, with no sign on the unsigned value.
 */
#include <gtest/gtest.h>

#include "platform/automation_client.h"

using quirewell::platform::Variant;
using quirewell::platform::variantToText;

TEST(VariantText, ReadsEachKindAsText) {
    EXPECT_EQ(variantToText(Variant{}), "");
    EXPECT_EQ(variantToText(Variant{std::string("true")}), "true");
    EXPECT_EQ(variantToText(Variant{std::int32_t{-2147221005}}), "-2147221005");
    EXPECT_EQ(variantToText(Variant{std::uint32_t{1246973031u}}), "1246973031");
    EXPECT_EQ(variantToText(Variant{true}), "true");
    EXPECT_EQ(variantToText(Variant{12.5}), "12.5");
}
