#include "platform/sim/sim_file_rewriter.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quirewell::sim {

bool SimFileRewriter::Target::open(const QString& path) {
    file.close();
    file.setFileName(path);
    length = -1;
    return file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

// Overwrites the file from its start; its length is cut only when the new text
// is shorter, as cutting costs a call of its own.
bool SimFileRewriter::Target::overwrite(const QByteArray& bytes) {
    const qint64 before = length;
    length = -1;
#ifdef __linux__
    // One call instead of a seek and a write.
    if (::pwrite(file.handle(), bytes.constData(), size_t(bytes.size()), 0) != bytes.size()) return false;
#else
    if (!file.seek(0) || file.write(bytes) != bytes.size()) return false;
#endif
    if ((before < 0 || before > bytes.size()) && !file.resize(bytes.size())) return false;
    length = bytes.size();
    return true;
}

SimFileRewriter::SimFileRewriter(const QString& path) : path_(path) {
    const QFileInfo info(path);
    copyPath_ = info.path() + "/." + info.fileName() + ".next";
    // A run that was killed outright had no chance to remove its copy.
    QFile::remove(copyPath_);
}

SimFileRewriter::~SimFileRewriter() {
    if (copy().file.isOpen()) {
        copy().file.close();
        QFile::remove(copyPath_);
    }
}

bool SimFileRewriter::rewrite(const QByteArray& bytes) {
    if (trading_ && rewriteThroughCopy(bytes)) return true;
    return rewriteInPlace(bytes);
}

SimFileRewriter::Trade SimFileRewriter::tradeNames() {
#ifdef __linux__
    if (renameat2(AT_FDCWD, QFile::encodeName(copyPath_).constData(), AT_FDCWD,
                  QFile::encodeName(path_).constData(), RENAME_EXCHANGE) == 0)
        return Trade::Done;
    return errno == ENOENT ? Trade::Missing : Trade::Unsupported;
#else
    return Trade::Unsupported;
#endif
}

bool SimFileRewriter::rewriteThroughCopy(const QByteArray& bytes) {
    if (!copy().file.isOpen() && !copy().open(copyPath_)) return false;
    if (!copy().overwrite(bytes)) return false;
    switch (tradeNames()) {
    case Trade::Done:
        // The copy now holds the old text and is next to be written.
        copy_ = 1 - copy_;
        if (copy().file.isOpen() || copy().open(copyPath_)) return true;
        break;
    case Trade::Missing:
        if (QFile::exists(copyPath_)) {
            // The file is gone: the copy simply becomes the file, and a new copy starts.
            if (std::rename(QFile::encodeName(copyPath_).constData(), QFile::encodeName(path_).constData()) == 0) {
                copy_ = 1 - copy_;
                if (copy().open(copyPath_)) return true;
            }
        } else {
            // The copy is gone: start a new one.
            copy().file.close();
            if (rewriteThroughCopy(bytes)) return true;
        }
        break;
    case Trade::Unsupported:
        break;
    }
    // From now on the file is overwritten in place.
    if (trading_) {
        trading_ = false;
        copy().file.close();
        published().file.close();
        QFile::remove(copyPath_);
    }
    return false;
}

bool SimFileRewriter::rewriteInPlace(const QByteArray& bytes) {
    Target& file = published();
    if (file.file.isOpen() && !QFile::exists(path_)) file.file.close();  // removed under us
    if (!file.file.isOpen() && !file.open(path_)) return false;
    return file.overwrite(bytes);
}

}  // namespace quirewell::sim
