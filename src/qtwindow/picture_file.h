// picture_file.h: reading the main menu's pictures, refusing files that could hang or flood the
// game, and the window's icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include "shell/window.h"

namespace dolmir {

// The largest picture taken, in pixels each way. A compressed bitmap of a few bytes can claim
// millions of pixels, so the size is read from the header before any pixel is.
inline constexpr int kMaxPictureSide = 2000;

// Reads the bitmap in `file` into `image`. Missing when it is not a regular file (a folder, a
// FIFO, a device) or cannot be opened or read; Invalid when it is not a bitmap or is larger
// than kMaxPictureSide either way.
PictureLoad readPicture(const QString& file, QImage& image);

// The window's icon, compiled into the program.
QIcon gameIcon();

}  // namespace dolmir
