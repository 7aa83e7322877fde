#pragma once
// Rewrites a file that others may read at any moment (document.json and
// document.svg, open in a browser or read by a test) so that a reader sees the
// old text or the new one, never a mix, at a cost close to overwriting it.
//
// Writing a fresh file and renaming it over the old one would do, but the file
// system then writes the new file out to disk at once, which costs more than
// the script that changed the document. Instead a hidden copy beside the file
// takes the new text in place and then trades names with the file in one step;
// the old text becomes the copy to overwrite next time. A reader that opened
// the file before keeps reading the text it opened until the rewrite after
// next. Where names cannot be traded (not Linux, or a file system without the
// call) the file itself is overwritten in place.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quirewell::sim {

class SimFileRewriter {
public:
    explicit SimFileRewriter(const QString& path);
    ~SimFileRewriter();

    SimFileRewriter(const SimFileRewriter&) = delete;
    SimFileRewriter& operator=(const SimFileRewriter&) = delete;

    // Puts bytes in the file; false when they could not be written.
    bool rewrite(const QByteArray& bytes);

    // Whether rewrites trade names with the hidden copy (false: in place).
    bool tradesNames() const { return trading_; }

    QString copyPath() const { return copyPath_; }

private:
    // A file kept open for overwriting, and the length last written to it
    // (-1: not known).
    struct Target {
        QFile file;
        qint64 length = -1;

        bool open(const QString& path);
        bool overwrite(const QByteArray& bytes);
    };

    enum class Trade { Done, Missing, Unsupported };
    Trade tradeNames();
    bool rewriteThroughCopy(const QByteArray& bytes);
    bool rewriteInPlace(const QByteArray& bytes);

    QString path_;
    QString copyPath_;
    // One is the file under copyPath_, written next; the other the file under
    // path_ since the last trade. Trading names trades their roles.
    Target files_[2];
    int copy_ = 0;
    bool trading_ = true;

    Target& copy() { return files_[copy_]; }
    Target& published() { return files_[1 - copy_]; }
};

}  // namespace quirewell::sim
