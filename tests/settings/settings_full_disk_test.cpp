// Saving default.xml on a disk that fills up: the file is replaced only once
// every byte of the new one is on the disk; otherwise "Save error: <code>" and
// the old file byte for byte. A real small file system where the test may mount
// one; a disk whose writes the test cuts short everywhere.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include "app/default_settings.h"
#include "platform/file_replace.h"
#include "settings/settings_folder.h"

namespace quirewell {
namespace {

// Text fields long enough for a file of about the given size.
FakeSettingsControls controlsForFileOf(qsizetype bytes) {
    FakeSettingsControls controls;
    // Spreads the size less 600 bytes for the rest of the file over the three text fields: 18501
    // gives 5967 bytes each, 12000 gives 3800, and 600 leaves them empty.
    const std::size_t each = std::size_t((bytes - 600) / 3);
    controls.text[0] = std::string(each, 'a');
    controls.text[1] = std::string(each, 'b');
    controls.text[2] = std::string(each, 'c');
    return controls;
}

// A disk with the given room: writes beyond it fail as on a full disk, each
// write puts at most `chunk` bytes, and the sync fails when told to.
class DiskWithRoom : public platform::DiskWrites {
public:
    // The default chunk, the largest size_t, puts no cap on a single write.
    explicit DiskWithRoom(std::size_t room, std::size_t chunk = std::size_t(-1)) : room_(room), chunk_(chunk) {}
    bool syncFails = false;

    std::size_t write(platform::NativeFile file, const char* data, std::size_t size,
                      std::error_code* error) const override {
        // With no room left, a write fails outright with ENOSPC and writes nothing, as on a full
        // disk.
        if (room_ == 0) {
            *error = std::error_code(ENOSPC, std::system_category());
            return 0;
        }
        // The real write gets at most the room and the chunk, so a write that crosses the limit
        // lands only in part. With 8192 bytes of room, a 12000-byte write puts 8192 and the next
        // one gets ENOSPC.
        const std::size_t written = DiskWrites::write(file, data, std::min({size, room_, chunk_}), error);
        // Counts what the real write reports, not what was asked for, so a short real write leaves
        // the rest of the room.
        room_ -= written;
        return written;
    }
    bool sync(platform::NativeFile file, std::error_code* error) const override {
        // Only with syncFails set does the sync fail, with EIO, after every byte has been written.
        if (!syncFails) return DiskWrites::sync(file, error);
        *error = std::error_code(EIO, std::system_category());
        return false;
    }

private:
    // Mutable because write and sync are const overrides yet write must spend the room.
    mutable std::size_t room_;
    std::size_t chunk_;
};

TEST_F(DefaultSettings, SaveThatDoesNotReachTheDiskWholeIsASaveErrorAndTheFileKept) {
    struct Case { const char* what; std::size_t room; bool syncFails; qsizetype saved; const char* message; };
    const Case cases[] = {
        {"nothing left", 0, false, 600, "Save error: 4"},
        {"8 KiB left and a 12 KB save", 8192, false, 12000, "Save error: 4"},
        {"all written, the sync fails", std::size_t(-1), true, 600, "Save error: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no file, so the save below makes a fresh one.
        QFile::remove(settingsFile());
        prompts.messages.clear();
        // A first save through the real disk makes an 18.5 KB file, larger than any case's save,
        // so a cut or replaced file cannot match it.
        saveDefaultSettings(controlsForFileOf(18501), appData.path(), prompts);
        const QByteArray before = fileBytes();
        ASSERT_GT(before.size(), 18000);

        DiskWithRoom disk(c.room);
        disk.syncFails = c.syncFails;
        // The expected codes differ between a failed write and a failed sync.
        saveDefaultSettings(controlsForFileOf(c.saved), appData.path(), prompts, disk);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(fileBytes(), before);
        // Lists hidden entries too: only default.xml remains, so no temporary file was left
        // behind.
        EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{"default.xml"});
    }
}

TEST_F(DefaultSettings, WritesThatTakePartOfTheBytesEachStillSaveTheWholeFile) {
    saveDefaultSettings(controlsForFileOf(18501), appData.path(), prompts);
    const QByteArray whole = fileBytes();
    QFile::remove(settingsFile());
    // Chunks of 1000 bytes split the file of about 18501 bytes over at least 19 writes, each
    // taking up where the last one stopped.
    saveDefaultSettings(controlsForFileOf(18501), appData.path(), prompts, DiskWithRoom(std::size_t(-1), 1000));
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(fileBytes(), whole);
}

TEST_F(DefaultSettings, FirstStartOnAFullDiskLeavesNoFile) {
    FakeSettingsControls controls;
    // There is no file yet, so reading goes on to write one, as the expected save error shows; the
    // message names the file and the system's text for ENOSPC.
    readDefaultSettings(controls, appData.path(), prompts, DiskWithRoom(0));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Save error: could not write \"" + settingsFile().toStdString() +
                                                          "\": No space left on device"});
    // No partial file and no temporary one remain in the folder.
    EXPECT_TRUE(QDir(settingsFolder()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
    EXPECT_TRUE(controls.changes.empty());
}

#ifdef Q_OS_LINUX
// A tmpfs of its own, mounted for the test's lifetime: a disk the test fills.
class SmallFileSystem {
public:
    // Mounts a tmpfs of the given size over a temporary folder. A failed mount keeps strerror's
    // text instead of failing, so the fixture can skip.
    explicit SmallFileSystem(int kibibytes) {
        const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
        if (::mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        // If a plain unmount fails, a lazy detach takes the mount off once nothing uses it.
        if (mounted_ && ::umount2(folder_.path().toLocal8Bit().constData(), 0) != 0)
            ::umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string whyNot() const { return why_; }
    QString path() const { return folder_.path(); }

    // Fills the file system until exactly `left` bytes (whole pages) are free.
    bool fillLeaving(long left) {
        const QByteArray filler = (path() + "/filler").toLocal8Bit();
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return false;
        const std::string page(4096, 'f');
        // Appends 4096-byte pages until a write falls short, which marks the file system full.
        while (::write(fd, page.data(), page.size()) == ssize_t(page.size())) {
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // Cutting left bytes off the filler frees exactly that much; left 0 skips the cut.
        const bool cut = left == 0 || ::ftruncate(fd, size - left) == 0;
        ::close(fd);
        // statvfs must agree. tmpfs frees whole pages, so a left that is not a multiple of 4096
        // would not match.
        return cut && freeBytes() == left;
    }
    long freeBytes() const {
        struct statvfs stats;
        // Free space for an unprivileged user is the available blocks times the block size, or -1
        // if statvfs fails.
        return ::statvfs(path().toLocal8Bit().constData(), &stats) == 0 ? long(stats.f_bavail * stats.f_bsize) : -1;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    std::string why_;
};

class FullDisk : public ::testing::Test {
protected:
    SmallFileSystem disk{128};
    FakePrompts prompts;

    void SetUp() override {
        // Mounting needs privileges the test may lack, so each test is skipped rather than failed.
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here (it needs root with CAP_SYS_ADMIN): " << disk.whyNot();
    }
    QString settingsFolder() const { return disk.path() + "/norvane/QRWL"; }
    QString settingsFile() const { return settingsFolder() + "/default.xml"; }
    QByteArray fileBytes() const {
        QFile file(settingsFile());
        // "<missing>" rather than empty, so an absent file cannot equal an empty expectation.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList folderEntries() const {
        return QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }
};

TEST_F(FullDisk, NothingLeftIsASaveErrorAndTheFileKeptByteForByte) {
    saveDefaultSettings(controlsForFileOf(18501), disk.path(), prompts);
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    const QByteArray before = fileBytes();
    ASSERT_GT(before.size(), 18000);
    // After the first save every remaining byte is filled, so the next save has nowhere to put its
    // bytes.
    ASSERT_TRUE(disk.fillLeaving(0));

    FakeSettingsControls design;
    saveDefaultSettings(design, disk.path(), prompts);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Save error: 4"});
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(folderEntries(), QStringList{"default.xml"});
}

TEST_F(FullDisk, SaveLargerThanTheSpaceLeftIsNotCutOff) {
    saveDefaultSettings(controlsForFileOf(18501), disk.path(), prompts);
    const QByteArray before = fileBytes();
    // 8192 bytes free: too few for the 12000-byte save, so its write runs out part way.
    ASSERT_TRUE(disk.fillLeaving(8192));

    saveDefaultSettings(controlsForFileOf(12000), disk.path(), prompts);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Save error: 4"});
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(folderEntries(), QStringList{"default.xml"});
    // Free space back at 8192 shows that the partly written temporary file was removed.
    EXPECT_EQ(disk.freeBytes(), 8192) << "the temporary file is gone";
}

TEST_F(FullDisk, FirstStartLeavesNoFileBehind) {
    // The folder is made before filling, so the failure comes from writing the file, not from
    // making the folder.
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    ASSERT_TRUE(disk.fillLeaving(0));
    FakeSettingsControls controls;
    readDefaultSettings(controls, disk.path(), prompts);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Save error: could not write \"" +
                                                          settingsFile().toStdString() +
                                                          "\": No space left on device"});
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(" ").toStdString();
    EXPECT_TRUE(controls.changes.empty());
}
#endif

}  // namespace
}  // namespace quirewell
