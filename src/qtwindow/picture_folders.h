// picture_folders.h: where the game's own pictures lie when the current folder has none.
#pragma once

#include <QString>
#include <QStringList>

namespace dolmir {

// The folders, beside the running program, that hold the pictures it was built or installed
// with: the package's data folder, then the source tree's for a program run from its build
// folder. A picture is looked for in the current folder first, as always, then in these.
QStringList programPictureFolders();

// The file to read for the picture `name`: `name` itself when the current folder holds one
// (whatever it is, so that a damaged picture there is still reported), else the first of the
// folders that does, else `name`, which then reads as missing.
QString pictureToRead(const QString& name, const QStringList& folders);

}  // namespace dolmir
