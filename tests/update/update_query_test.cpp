/*
 * Tests two pure helpers of the update check. `updateRequestBody` joins the three values into an
 * `app_id`, `ver`, `regi` form string without escaping them. `parseUpdateReply` splits a reply at
 * colons without trimming: the first field is the status and the second is the file name. Only an
 * exact, case-sensitive `true` status announces a new version.
 */
#include <gtest/gtest.h>

#include "update/logic/update_query.h"

namespace quirewell {
namespace {

TEST(UpdateRequestBody, JoinsTheValuesUnescaped) {
    EXPECT_EQ(updateRequestBody("8", "300", "5CD1234XYZ"), "app_id=8&ver=300&regi=5CD1234XYZ");
    EXPECT_EQ(updateRequestBody("8", "300", ""), "app_id=8&ver=300&regi=");
    // Reserved characters such as `&`, `=`, `%` and a space come out unchanged, so `A B&c=d%`
    // appears after `regi=` exactly as given.
    EXPECT_EQ(updateRequestBody("8", "300", "A B&c=d%"), "app_id=8&ver=300&regi=A B&c=d%");
}

TEST(ParseUpdateReply, SplitsAtColonsWithoutTrimming) {
    const struct {
        std::string body;
        std::string status;
        std::string fileName;
        bool announces;
    } cases[] = {
        {"true:NAME", "true", "NAME", true},
        {"false", "false", "", false},
        {"false:NAME", "false", "NAME", false},
        {"true", "true", "", true},
        {"true:A:B", "true", "A", true},
        {"true\r\n", "true\r\n", "", false},
        {"", "", "", false},
        {"true: NAME\r\n", "true", " NAME\r\n", true},
        {" true:N", " true", "N", false},
        {"TRUE:N", "TRUE", "N", false},
        {":N", "", "N", false},
        {"true:", "true", "", true},
    };
    // Tracing the cases: `true:A:B` keeps `A` and drops the third field. `true\r\n` keeps its CR
    // LF in the status and so does not announce. `true:` announces with an empty name.
    for (const auto& c : cases) {
        const UpdateReply reply = parseUpdateReply(c.body);
        EXPECT_EQ(reply.status, c.status) << c.body;
        EXPECT_EQ(reply.fileName, c.fileName) << c.body;
        EXPECT_EQ(reply.announcesNewVersion(), c.announces) << c.body;
    }
}

}  // namespace
}  // namespace quirewell
