// plain_bitmap.h: the kind of bitmap the game ships, read in one pass: uncompressed 24-bit
// pixels stored bottom-up under the plain Windows header.
#pragma once

#include <QIODevice>
#include <QImage>

namespace dolmir {

// Reads `file`, of `size` bytes, when it is such a bitmap of at most `maxSide` pixels each way
// and holds every pixel it claims, into the image the toolkit's own reader makes of it. False
// for any other file, and when a read fails, with the file back at its start for the toolkit's
// reader.
bool readPlainBitmap(QIODevice& file, qint64 size, int maxSide, QImage& image);

}  // namespace dolmir
