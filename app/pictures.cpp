/*
 * Loads each picture once into its own cache, from whichever image folder is current, and hands
 * out the cached icon afterwards; a failed load leaves the cache null. The first load registers
 * clearCaches to run when the application object is destroyed.
 */
#include "app/pictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <quirewell_config.h>

namespace quirewell {

namespace {

QIcon logoCache;
QIcon backdropCache;
QString folderOverride;
int loads = 0;

// One picture from "<base>.png", "<base>@2x.png" and "<base>@3x.png". The 1x
// image is required; a missing 2x or 3x one only costs sharpness.
QIcon loadPicture(const QString& base) {
    // The count goes up before any file is read, so failed attempts are counted too.
    ++loads;
    const QString folder = pictures::imageFolder();
    QIcon picture;
    bool haveBase = false;
    for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png"),
                                  QStringLiteral("@3x.png")}) {
        QPixmap image;
        // A missing or unreadable size is skipped, and QIcon picks among the sizes that were
        // added.
        if (!image.load(folder + u'/' + base + suffix)) continue;
        if (suffix == QLatin1String(".png")) haveBase = true;
        picture.addPixmap(image);
    }
    return haveBase ? picture : QIcon();
}

QIcon cached(QIcon& cache, const QString& base) {
    if (cache.isNull()) {
        // Pixmaps must go before the application object does.
        static const bool releaseAtExit = (qAddPostRoutine(pictures::clearCaches), true);
        Q_UNUSED(releaseAtExit);
        cache = loadPicture(base);
    }
    return cache;
}

}  // namespace

QIcon QRWL48() { return cached(logoCache, QStringLiteral("QRWL48")); }

QIcon QRWLinfo() { return cached(backdropCache, QStringLiteral("QRWLinfo")); }

namespace pictures {

QString imageFolder() {
    if (!folderOverride.isEmpty()) return folderOverride;
    const QString besideExecutable = QCoreApplication::applicationDirPath() + QStringLiteral("/images");
    // QRWL48.png alone decides the folder for both pictures.
    if (QFileInfo::exists(besideExecutable + QStringLiteral("/QRWL48.png"))) return besideExecutable;
    return QStringLiteral(QUIREWELL_SOURCE_DIR "/resources/images");
}

void setImageFolder(const QString& folder) { folderOverride = folder; }

int loadCount() { return loads; }

void clearCaches() {
    logoCache = QIcon();
    backdropCache = QIcon();
}

}  // namespace pictures

}  // namespace quirewell
