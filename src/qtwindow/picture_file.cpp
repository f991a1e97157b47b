// picture_file.cpp: reading the main menu's pictures, and the window's icon from its pixels.
#include "qtwindow/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <utility>

#include "qtwindow/icon_pixels.h"
#include "qtwindow/plain_bitmap.h"

namespace dolmir {

PictureLoad readPicture(const QString& file, QImage& image) {
    // Opened without waiting, as the open of a FIFO would wait for a writer forever, and looked
    // at before anything is read.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return PictureLoad::Missing;
    struct stat st {};
    QFile in;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return PictureLoad::Missing;
    }
    if (readPlainBitmap(in, st.st_size, kMaxPictureSide, image))
        return PictureLoad::Loaded;
    QImageReader reader(&in, "BMP");
    // A reader that may guess the format asks every image plugin installed whether it reads
    // it, loading each plugin and its libraries before a byte is read.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    const bool fits =
        size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
    if (fits && reader.read(&image))
        return PictureLoad::Loaded;
    // A file that fails to read is one that cannot be opened, not a damaged picture.
    return in.error() == QFileDevice::ReadError ? PictureLoad::Missing : PictureLoad::Invalid;
}

QIcon gameIcon() {
    // The image only wraps the pixels; the pixmap takes its own copy.
    const QImage icon(reinterpret_cast<const uchar*>(kIconPixels), kIconWidth, kIconHeight,
                      kIconWidth * 4, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(icon));
}

QString doubleSizeFile(const QString& file) {
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? file : file.chopped(suffix.size() + 1);
    return base + QStringLiteral("@2x") + (suffix.isEmpty() ? QString() : "." + suffix);
}

QPixmap framedPicture(const QString& file, const QImage& picture, QSize frame, qreal pixelRatio) {
    QImage shown = picture;
    int ratio = 1;
    if (pixelRatio > 1.0) {
        QImage sharp;
        if (readPicture(doubleSizeFile(file), sharp) == PictureLoad::Loaded &&
            sharp.size() == picture.size() * 2) {
            shown = sharp;
            ratio = 2;
        }
    }
    // A picture that fits its frame is taken as it is, without a copy.
    if (const QRect seen = QRect(QPoint(), frame * ratio) & shown.rect(); seen != shown.rect())
        shown = shown.copy(seen);
    QPixmap out = QPixmap::fromImage(std::move(shown));
    out.setDevicePixelRatio(ratio);
    return out;
}

}  // namespace dolmir
