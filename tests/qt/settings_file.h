// settings_file.h: a settings file of the game's own in a folder of a test's, read again as a
// new launch would read it.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "qtwindow/kept_settings.h"

namespace dolmir {

class SettingsFile {
  public:
    SettingsFile() : settings_(dir_.filePath("dolmir.ini"), QSettings::IniFormat) {}
    QSettings& settings() { return settings_; }
    // The settings as a new launch reads them from the disk.
    KeptSettings read() const {
        const QSettings again(dir_.filePath("dolmir.ini"), QSettings::IniFormat);
        return readSettings(again);
    }
    void writeRaw(const QByteArray& text) {
        QFile f(dir_.filePath("dolmir.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

  private:
    QTemporaryDir dir_;
    QSettings settings_;
};

}  // namespace dolmir
