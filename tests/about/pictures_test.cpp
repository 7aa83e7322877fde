/*
 * Tests the picture cache in app/pictures.h against the PNGs in the source tree. They check each
 * file's pixel size at three scales and that the build's images folder holds byte-equal copies.
 * They check that each picture loads once into a shared icon carrying its scales and that a failed
 * load is not cached. They also check that a picture needs its plain-scale file and a decodable
 * PNG.
 */
#include "app/pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <quirewell_config.h>

namespace quirewell {
namespace {

// The source tree's images folder, the reference for sizes and copies.
const QString kShipped = QStringLiteral(QUIREWELL_SOURCE_DIR "/resources/images");

class Pictures : public ::testing::Test {
protected:
    // Resetting the folder and caches before and after each test keeps one test's folder or cached
    // icon from reaching the next.
    void SetUp() override {
        pictures::setImageFolder(QString());
        pictures::clearCaches();
    }
    void TearDown() override {
        pictures::setImageFolder(QString());
        pictures::clearCaches();
    }
};

TEST_F(Pictures, ShippedFilesHaveTheirScaledSizes) {
    struct Case { const char* file; int width; int height; };
    // Each @2x and @3x file is the plain size times two and three.
    for (const Case c : {Case{"QRWL48.png", 48, 48}, Case{"QRWL48@2x.png", 96, 96},
                         Case{"QRWL48@3x.png", 144, 144}, Case{"QRWLinfo.png", 300, 200},
                         Case{"QRWLinfo@2x.png", 600, 400}, Case{"QRWLinfo@3x.png", 900, 600}}) {
        const QImage image(kShipped + "/" + c.file);
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.file;
    }
}

// The build copies every picture into its images folder, which is what ships
// beside the executable: each file whole, none missing, none folded into one.
TEST_F(Pictures, BuildFolderHoldsEveryShippedPicture) {
    const QDir shipped(kShipped);
    const QStringList names = shipped.entryList({QStringLiteral("*.png")}, QDir::Files);
    // Six files: two pictures at three scales each.
    ASSERT_EQ(names.size(), 6);
    const QFileInfo folder(QStringLiteral(QUIREWELL_BUILD_IMAGES));
    ASSERT_TRUE(folder.isDir()) << qPrintable(folder.filePath()) << " is not a folder";
    for (const QString& name : names) {
        QFile source(shipped.filePath(name));
        QFile copy(folder.filePath() + "/" + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << qPrintable(name) << " missing from the build";
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // Compared byte for byte, so a copy that was re-encoded or cut short fails.
        EXPECT_EQ(copy.readAll(), source.readAll()) << qPrintable(name);
    }
}

TEST_F(Pictures, EachPictureIsLoadedOnceWithItsThreeScalesAndShared) {
    struct Case { QIcon (*accessor)(); QList<QSize> sizes; };
    const Case cases[] = {
        {&QRWL48, {QSize(48, 48), QSize(96, 96), QSize(144, 144)}},
        {&QRWLinfo, {QSize(300, 200), QSize(600, 400), QSize(900, 600)}},
    };
    for (const Case& c : cases) {
        const int before = pictures::loadCount();
        const QIcon first = c.accessor();
        const QIcon second = c.accessor();
        // Two calls, one load: the second is served from the cache.
        EXPECT_EQ(pictures::loadCount(), before + 1);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.cacheKey(), second.cacheKey()) << "one shared picture";
        // The three scales are listed from the plain one upward.
        EXPECT_EQ(first.availableSizes(), c.sizes);
    }
    EXPECT_NE(QRWL48().cacheKey(), QRWLinfo().cacheKey());
}

TEST_F(Pictures, FailedLoadLeavesTheCacheEmptySoTheNextCallTriesAgain) {
    QTemporaryDir empty;
    pictures::setImageFolder(empty.path());
    const int before = pictures::loadCount();
    EXPECT_TRUE(QRWL48().isNull());
    EXPECT_TRUE(QRWL48().isNull());
    // Each failing call loads again, so two calls count two.
    EXPECT_EQ(pictures::loadCount(), before + 2);

    pictures::setImageFolder(kShipped);
    EXPECT_FALSE(QRWL48().isNull());
    EXPECT_FALSE(QRWL48().isNull());
    // With the shipped folder one more load succeeds and the next call is cached, giving before +
    // 3.
    EXPECT_EQ(pictures::loadCount(), before + 3);
}

TEST_F(Pictures, PictureNeedsItsPlainScaleFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(kShipped + "/QRWLinfo@2x.png", folder.path() + "/QRWLinfo@2x.png"));
    pictures::setImageFolder(folder.path());
    // Without the plain QRWLinfo.png, the @2x file alone gives no picture.
    EXPECT_TRUE(QRWLinfo().isNull());

    ASSERT_TRUE(QFile::copy(kShipped + "/QRWLinfo.png", folder.path() + "/QRWLinfo.png"));
    const QIcon loaded = QRWLinfo();
    ASSERT_FALSE(loaded.isNull());
    // Once the plain file exists, the icon carries just the two scales present.
    EXPECT_EQ(loaded.availableSizes(), (QList<QSize>{QSize(300, 200), QSize(600, 400)}));
}

TEST_F(Pictures, AnImageThatIsNoPngCountsAsMissing) {
    QTemporaryDir folder;
    QFile broken(folder.path() + "/QRWL48.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    pictures::setImageFolder(folder.path());
    // Text under a .png name fails to decode and reads as missing.
    EXPECT_TRUE(QRWL48().isNull());
}

}  // namespace
}  // namespace quirewell
