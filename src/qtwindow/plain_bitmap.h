// plain_bitmap.h: the kind of bitmap the game ships, read in one pass: uncompressed 24-bit
// pixels stored bottom-up under the plain Windows header.
#pragma once

#include <QImage>

namespace dolmir {

// Reads the file open on `fd`, of `size` bytes, when it is such a bitmap of at most `maxSide`
// pixels each way and holds every pixel it claims, into the image the toolkit's own reader
// makes of it. False for any other file, and when a read fails, leaving the file's offset where
// it was for the toolkit's reader to start afresh.
bool readPlainBitmap(int fd, qint64 size, int maxSide, QImage& image);

}  // namespace dolmir
