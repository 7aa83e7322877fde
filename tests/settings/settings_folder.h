#pragma once
// A fresh per-user application-data folder for each test, with the settings
// file's place in it and helpers to write, read and round-trip that file.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/default_settings.h"
#include "settings/fake_settings_controls.h"
#include "support/fake_platform.h"

namespace quirewell {

using testing::FakePrompts;
using testing::FakeSettingsControls;

inline QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QUIREWELL_FIXTURES "/settings/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

inline bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

class DefaultSettings : public ::testing::Test {
protected:
    QTemporaryDir appData;
    FakePrompts prompts;

    QString settingsFolder() const { return appData.path() + "/norvane/QRWL"; }
    QString settingsFile() const { return settingsFolder() + "/default.xml"; }

    QByteArray fileBytes() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A settings file whose set holds one Item per value.
    static QByteArray fileWithValues(const std::vector<std::string>& values) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qrwl><Coefficient name=\"Default\">\n";
        for (const std::string& v : values) xml += "  <Item name=\"x\" value=\"" + QByteArray::fromStdString(v) + "\"/>\n";
        return xml + "</Coefficient></qrwl>";
    }
    // A settings set of seven Items, the first one given.
    static QByteArray setStartingWith(const QByteArray& firstItem) {
        QByteArray xml = "<qrwl><Coefficient>" + firstItem;
        for (int i = 1; i < 7; ++i) xml += "<Item value=\"1\"/>";
        return xml + "</Coefficient></qrwl>";
    }
    // Saves the controls, then reads the file into a fresh set of controls.
    FakeSettingsControls roundTrip(const FakeSettingsControls& saved) {
        saveDefaultSettings(saved, appData.path(), prompts);
        FakeSettingsControls read;
        read.text[0] = read.text[1] = read.text[2] = "unset";
        readDefaultSettings(read, appData.path(), prompts);
        return read;
    }
};

}  // namespace quirewell
