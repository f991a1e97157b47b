// picture_folders.cpp: the program's own picture folders, found from where the program lies.
#include "qtwindow/picture_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dolmir {

QStringList programPictureFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList folders;
    for (const char* relative : {DOLMIR_PICTURES_INSTALLED, DOLMIR_PICTURES_BUILT})
        folders << QDir::cleanPath(program.filePath(QString::fromUtf8(relative)));
    return folders;
}

QString pictureToRead(const QString& name, const QStringList& folders) {
    // Any entry of that name counts, a folder or a broken link too: the player put it there.
    if (QFileInfo(name).exists() || QFileInfo(name).isSymLink())
        return name;
    for (const QString& folder : folders) {
        const QString there = QDir(folder).filePath(name);
        if (QFileInfo(there).isFile())
            return there;
    }
    return name;
}

}  // namespace dolmir
