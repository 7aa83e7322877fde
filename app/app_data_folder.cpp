/*
 * Finds the per-user application-data folder and builds the settings file's path,
 * norvane/QRWL/default.xml, below it. makeSettingsFolders refuses a base that is not absolute. On
 * non-Windows systems it creates a missing base with owner-only permissions, then makes the maker
 * folder and the product folder in that order. Each failure returns false with a readable reason
 * in *error.
 */
#include "app/app_data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "app/system_error_text.h"

#ifdef Q_OS_WIN
#include "platform/windows/app_data_folder.h"
#endif

namespace quirewell {

namespace {

const QString kMakerFolder = QStringLiteral("norvane");
const QString kProductFolder = QStringLiteral("QRWL");
const QString kSettingsFile = QStringLiteral("default.xml");

bool makeFolder(const QString& path, QString* error) {
    const QFileInfo info(path);
    // An existing folder is accepted as it is.
    if (info.isDir()) return true;
    // isSymLink also catches a dangling link, for which exists() is false.
    if (info.exists() || info.isSymLink()) {
        *error = QStringLiteral("could not make the folder \"%1\": something else of that name is there")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    std::error_code ec;
    // Makes one level only; its parent is made first. The error_code overload reports through ec
    // and does not throw.
    std::filesystem::create_directory(std::filesystem::path(path.toStdU16String()), ec);
    if (ec) {
        *error = QStringLiteral("could not make the folder \"%1\": %2")
                     .arg(QDir::toNativeSeparators(path), systemErrorText(ec));
        return false;
    }
    return true;
}

}  // namespace

QString perUserAppDataFolder() {
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(QString::fromStdString(platform::windows::roamingAppDataFolder()));
#else
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and falls back to ~/.config.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
#endif
}

QString settingsFilePath(const QString& appDataFolder) {
    // For example, "/home/u/.config" gives "/home/u/.config/norvane/QRWL/default.xml".
    return appDataFolder + u'/' + kMakerFolder + u'/' + kProductFolder + u'/' + kSettingsFile;
}

bool makeSettingsFolders(const QString& appDataFolder, QString* error) {
    // Relative to the current folder (or drive) is nobody's settings place.
    if (!QDir::isAbsolutePath(appDataFolder)) {
        *error = QStringLiteral("there is no per-user application-data folder (\"%1\")")
                     .arg(QDir::toNativeSeparators(appDataFolder));
        return false;
    }
#ifndef Q_OS_WIN
    // A fresh Linux account may have no ~/.config yet; it is made private to
    // the user, as the XDG base-directory rules ask. %APPDATA% always exists.
    if (!QFileInfo(appDataFolder).exists()) {
        std::error_code ec;
        const std::filesystem::path base(appDataFolder.toStdU16String());
        std::filesystem::create_directories(base, ec);
        // Permissions are set only after creation succeeded; a failure to set them is reported
        // like a failure to create.
        if (!ec) std::filesystem::permissions(base, std::filesystem::perms::owner_all, ec);
        if (ec) {
            *error = QStringLiteral("could not make the folder \"%1\": %2")
                         .arg(QDir::toNativeSeparators(appDataFolder), systemErrorText(ec));
            return false;
        }
    }
#endif
    const QString maker = appDataFolder + u'/' + kMakerFolder;
    // The && stops at the first failure, so the product folder is not tried when the maker folder
    // could not be made.
    return makeFolder(maker, error) && makeFolder(maker + u'/' + kProductFolder, error);
}

}  // namespace quirewell
