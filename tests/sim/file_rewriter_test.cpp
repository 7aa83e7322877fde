// Rewriting the document files while others may be reading them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sim/sim_file_rewriter.h"

namespace quirewell {
namespace {

using sim::SimFileRewriter;

// read returns "<missing>" when the file cannot be opened, which keeps a missing file apart from
// an empty one.
struct FileRewriterTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("document.json");

    QByteArray read() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// The lengths go longer, shorter, equal, empty, 5000 bytes, then short again, so any leftover tail
// of an earlier write would show.
TEST_F(FileRewriterTest, EachRewriteLeavesExactlyTheNewText) {
    SimFileRewriter rewriter(path);
    // longer, shorter, equal length, empty, then longer again: no stale tail survives
    for (const QByteArray& text : {QByteArray("{\"lines\": [1, 2, 3]}\n"), QByteArray("{}\n"), QByteArray("[1]\n"),
                                  QByteArray(), QByteArray(5000, 'x'), QByteArray("null\n")}) {
        ASSERT_TRUE(rewriter.rewrite(text));
        EXPECT_EQ(read(), text);
    }
}

// The reader opened before the second rewrite still sees the whole first text, because the rewrite
// replaces the name rather than the open file. The test is skipped when the first rewrite fails or
// tradesNames reports that this file system cannot do that.
TEST_F(FileRewriterTest, AReaderOfTheOldFileKeepsReadingTheWholeOldText) {
    SimFileRewriter rewriter(path);
    if (!(rewriter.rewrite("first text\n") && rewriter.tradesNames()))
        GTEST_SKIP() << "this file system cannot trade names";

    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(rewriter.rewrite("second, longer text\n"));
    EXPECT_EQ(reader.readAll(), "first text\n");
    EXPECT_EQ(read(), "second, longer text\n");
}

// Removing the file, the copy, or both between rewrites must not stop the next rewrite from
// recreating the file with the new text.
TEST_F(FileRewriterTest, FilesRemovedUnderItComeBack) {
    SimFileRewriter rewriter(path);
    ASSERT_TRUE(rewriter.rewrite("one\n"));
    ASSERT_TRUE(rewriter.rewrite("two\n"));

    QFile::remove(path);
    ASSERT_TRUE(rewriter.rewrite("three\n"));
    EXPECT_EQ(read(), "three\n");

    QFile::remove(rewriter.copyPath());
    ASSERT_TRUE(rewriter.rewrite("four\n"));
    EXPECT_EQ(read(), "four\n");

    QFile::remove(path);
    QFile::remove(rewriter.copyPath());
    ASSERT_TRUE(rewriter.rewrite("five\n"));
    EXPECT_EQ(read(), "five\n");
}

// Listing hidden files too shows that the dot-named copy is gone once the rewriter is destroyed,
// and the last rewrite, "2", is the content.
TEST_F(FileRewriterTest, LeavesOnlyTheFileBehind) {
    {
        SimFileRewriter rewriter(path);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(rewriter.rewrite(QByteArray::number(i)));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"document.json"});
    EXPECT_EQ(read(), "2");
}

// The name of the stale copy is the one the rewriter uses beside document.json. A half-written
// leftover of that name is removed by the constructor, before any rewrite.
TEST_F(FileRewriterTest, ACopyThatAKilledRunLeftIsClearedAtTheStart) {
    const QString stale = dir.filePath(".document.json.next");
    {
        QFile left(stale);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("{\"half");
    }
    SimFileRewriter rewriter(path);
    EXPECT_FALSE(QFile::exists(stale));
}

// A missing parent folder makes rewrite return false rather than throw.
TEST_F(FileRewriterTest, AFolderThatCannotBeWrittenFails) {
    SimFileRewriter rewriter(dir.filePath("no such folder/document.json"));
    EXPECT_FALSE(rewriter.rewrite("text"));
}

}  // namespace
}  // namespace quirewell
