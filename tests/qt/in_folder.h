// in_folder.h: runs a window test in a working directory that holds the pictures it is given.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>

namespace dolmir {

class InFolder {
  public:
    explicit InFolder(std::initializer_list<const char*> pictures) {
        for (const char* p : pictures) {
            QFile::copy(QStringLiteral(DOLMIR_ASSETS_DIR "/") + p, dir_.path() + "/" + p);
        }
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    ~InFolder() { QDir::setCurrent(old_); }
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QString old_;
};

}  // namespace dolmir
