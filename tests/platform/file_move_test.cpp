// Moving a finished file into place on Linux: whatever holds the new name,
// even a link to nothing, is left exactly as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "platform/file_move.h"

namespace quirewell::platform {
namespace {

namespace fs = std::filesystem;

using testing::readFileBytes;
using testing::writeFileBytes;

// Each test gets a fresh folder under the system temp directory, and TearDown removes it with
// everything inside, so nothing left by one run can hold a name in the next.
class MoveWithoutReplacing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quirewell-move-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in the string's own buffer, so pattern holds the created
        // folder's real name afterwards; a null result means no folder was made, and the test
        // stops here.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path at(const char* name) const { return folder / name; }
};

TEST_F(MoveWithoutReplacing, TakesAFreeNameAndRefusesATakenOne) {
    struct Case {
        const char* label;
        void (*take)(const fs::path& name);  // what holds the name beforehand; null: nothing
        MoveResult expected;
    };
    // One free name and three kinds of holder: a plain file, a link whose target does not exist,
    // and an empty folder.
    const Case cases[] = {
        {"a free name", nullptr, MoveResult::Moved},
        {"a file", [](const fs::path& n) { writeFileBytes(n, "theirs"); }, MoveResult::NameTaken},
        {"a link to nothing", [](const fs::path& n) { fs::create_symlink("nowhere", n); }, MoveResult::NameTaken},
        {"a folder", [](const fs::path& n) { fs::create_directory(n); }, MoveResult::NameTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path from = at(".quirewell-part");
        const fs::path to = at("Q.zip");
        writeFileBytes(from, "new");
        if (c.take) c.take(to);
        EXPECT_EQ(moveWithoutReplacing(from, to), c.expected);
        if (c.expected == MoveResult::Moved) {
            EXPECT_EQ(readFileBytes(to), "new");
            EXPECT_FALSE(fs::exists(from));
        } else {
            EXPECT_EQ(readFileBytes(from), "new");  // still where it was
            // A dangling link still answers is_symlink, so its stored target text is compared
            // instead of contents; a folder matches neither branch and only has to survive.
            if (fs::is_symlink(to)) {
                EXPECT_EQ(fs::read_symlink(to), "nowhere");
            } else if (fs::is_regular_file(to)) {
                EXPECT_EQ(readFileBytes(to), "theirs");
            }
            EXPECT_FALSE(fs::exists(at("nowhere")));  // nothing written through the link
        }
        // Both names are cleared so that every case starts from the same empty folder; remove_all
        // deletes a link itself without following it.
        fs::remove_all(from);
        fs::remove_all(to);
    }
}

TEST_F(MoveWithoutReplacing, AFileThatIsGoneFailsAndMakesNothing) {
    EXPECT_EQ(moveWithoutReplacing(at(".gone"), at("Q.zip")), MoveResult::Failed);
    // symlink_status does not follow links, so even a dangling link left at the name would count
    // as existing here, where plain exists would miss it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("Q.zip"))));
}

}  // namespace
}  // namespace quirewell::platform
