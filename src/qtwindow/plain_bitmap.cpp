// plain_bitmap.cpp: reading an uncompressed 24-bit bitmap a block of rows at a time. The
// toolkit's reader takes any bitmap through its colour masks pixel by pixel, the most of the
// time the main menu's two pictures took to load.
#include "qtwindow/plain_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace dolmir {

namespace {

constexpr qint64 kHeaderBytes = 14 + 40;  // the file's header and the Windows one

// Reads exactly `bytes` at `at`; QIODevice::read reads on until it has them or fails.
bool readAt(QIODevice& file, unsigned char* into, qint64 bytes, qint64 at) {
    return file.seek(at) && file.read(reinterpret_cast<char*>(into), bytes) == bytes;
}

// One row of blue, green and red bytes as opaque pixels.
void toPixels(const unsigned char* b, QRgb* p, int width) {
    int x = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Four bytes at a time hold a pixel with blue lowest; the last pixel's fourth byte may lie
    // past the row, so it is put together byte by byte.
    for (; x + 1 < width; ++x, b += 3) {
        std::uint32_t bgr;
        std::memcpy(&bgr, b, sizeof bgr);
        p[x] = 0xff000000u | (bgr & 0x00ffffffu);
    }
#endif
    for (; x < width; ++x, b += 3) p[x] = qRgb(b[2], b[1], b[0]);
}

bool readPixels(QIODevice& file, qint64 size, int maxSide, QImage& image) {
    unsigned char h[kHeaderBytes];
    if (size < kHeaderBytes || !readAt(file, h, kHeaderBytes, 0))
        return false;
    const auto u16 = [&h](int at) { return std::uint32_t(h[at]) | std::uint32_t(h[at + 1]) << 8; };
    const auto u32 = [&u16](int at) { return u16(at) | u16(at + 2) << 16; };
    const bool plain = h[0] == 'B' && h[1] == 'M' && u32(14) == 40 && u16(26) == 1 &&
                       u16(28) == 24 && u32(30) == 0;
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));  // bottom-up when positive
    if (!plain || width < 1 || height < 1 || width > maxSide || height > maxSide)
        return false;
    // The pixels start where the header says, or right after it when it says less.
    const qint64 pixelsAt = std::max<qint64>(u32(10), kHeaderBytes);
    const qint64 stride = (qint64{width} * 3 + 3) & ~qint64{3};
    if (u32(10) > std::numeric_limits<std::int32_t>::max() || pixelsAt + stride * height > size)
        return false;
    QImage read(width, height, QImage::Format_RGB32);
    if (read.isNull())
        return false;
    read.setDotsPerMeterX(static_cast<std::int32_t>(u32(38)));
    read.setDotsPerMeterY(static_cast<std::int32_t>(u32(42)));
    const int rowsAtOnce = static_cast<int>(std::max<qint64>(1, (16 << 10) / stride));
    std::vector<unsigned char> rows(static_cast<size_t>(stride * rowsAtOnce));
    for (int first = 0; first < height; first += rowsAtOnce) {
        const int count = std::min(rowsAtOnce, height - first);
        if (!readAt(file, rows.data(), stride * count, pixelsAt + stride * first))
            return false;
        for (int r = 0; r < count; ++r) {
            const unsigned char* b = rows.data() + stride * r;
            auto* p = reinterpret_cast<QRgb*>(read.scanLine(height - 1 - (first + r)));
            toPixels(b, p, width);
        }
    }
    image = std::move(read);
    return true;
}

}  // namespace

bool readPlainBitmap(QIODevice& file, qint64 size, int maxSide, QImage& image) {
    if (readPixels(file, size, maxSide, image))
        return true;
    file.seek(0);
    return false;
}

}  // namespace dolmir
