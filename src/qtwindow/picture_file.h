// picture_file.h: reading the main menu's pictures, refusing files that could hang or flood the
// game, and the window's icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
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

// The picture drawn at twice the size that may sit beside `file`: "mag@2x.bmp" beside "mag.bmp".
QString doubleSizeFile(const QString& file);

// What a frame of `frame` size shows of `picture`, read from `file`: its top left corner. On a
// screen of more device pixels than pixels (`pixelRatio` above 1) it comes from the picture
// drawn at twice the size beside the file, when that one reads and is exactly twice as large;
// the frame shows the same part either way.
QPixmap framedPicture(const QString& file, const QImage& picture, QSize frame, qreal pixelRatio);

}  // namespace dolmir
