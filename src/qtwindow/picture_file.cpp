// picture_file.cpp: reading the main menu's pictures and the window's icon.
#include "qtwindow/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include "qtwindow/plain_bitmap.h"

namespace dolmir {

namespace {
// A reader that may guess the format asks every image plugin installed whether it reads it,
// loading each plugin and its libraries before a byte is read; the game's pictures are of
// formats the toolkit reads itself, named.
void readAsNamed(QImageReader& reader) {
    reader.setAutoDetectImageFormat(false);
}
}  // namespace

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
    if (readPlainBitmap(fd, st.st_size, kMaxPictureSide, image))
        return PictureLoad::Loaded;
    QImageReader reader(&in, "BMP");
    readAsNamed(reader);
    const QSize size = reader.size();
    const bool fits =
        size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
    if (fits && reader.read(&image))
        return PictureLoad::Loaded;
    // A file that fails to read is one that cannot be opened, not a damaged picture.
    return in.error() == QFileDevice::ReadError ? PictureLoad::Missing : PictureLoad::Invalid;
}

QIcon gameIcon() {
    QImageReader reader(QStringLiteral(":/dolmir.png"), "PNG");
    readAsNamed(reader);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace dolmir
