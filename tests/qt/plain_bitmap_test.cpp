// plain_bitmap_test.cpp: the game's own reading of uncompressed 24-bit bitmaps gives the image
// the toolkit's reader gives, and leaves every other bitmap to it.
#include "qtwindow/plain_bitmap.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <ostream>

namespace dolmir {
namespace {

// Builds small bitmap files in memory from a description, writes them to a temporary folder and
// gives them to readPlainBitmap. For files it takes, the result must equal what QImageReader makes
// of the same file on the disk; for the others it must return false and leave the file position
// and the image alone. The fixture holds the one file that both readers use, so each call to open
// replaces the picture before it.
constexpr int kMaxSide = 2000;

struct Bitmap {
    const char* name;
    qint32 width = 3, height = 2;  // a negative height is stored top-down
    quint16 bits = 24;
    // Goes into the header only: the pixels are random bytes whatever it says.
    quint32 compression = 0;
    quint32 headerSize = 40;
    quint32 gap = 0;  // bytes between the headers and the pixels
    qint32 dotsPerMeter = 3780;
    int missingBytes = 0;  // cut off the end of the pixels
};

// GoogleTest finds this by the argument's type and prints a failing case by its name instead of
// its raw bytes.
void PrintTo(const Bitmap& b, std::ostream* os) {
    *os << b.name;
}

// A bitmap file of random pixels, each row padded to four bytes as the format has it.
QByteArray bitmapFile(const Bitmap& b) {
    // Rounds a row's bits up to whole 32-bit words. Three pixels of 24 bits are 72 bits: (72 + 31)
    // / 32 = 3 words, or 12 bytes, 9 of them pixels and 3 padding.
    const qint64 stride = ((qint64{b.width} * b.bits + 31) / 32) * 4;
    const qint64 pixels = stride * std::abs(b.height);
    // The file header is 14 bytes, so the usual 40-byte header puts the pixels at 54, and a gap of
    // 10 puts them at 64.
    const quint32 pixelsAt = 14 + b.headerSize + b.gap;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The sizes written here and below are those of the whole file, even when missingBytes later
    // cuts it, so a shortened file still claims its full length.
    out << quint32(pixelsAt + pixels) << quint32(0) << pixelsAt;
    out << b.headerSize << b.width << b.height << quint16(1) << b.bits << b.compression
        << quint32(pixels) << b.dotsPerMeter << b.dotsPerMeter << quint32(0) << quint32(0);
    // The fields above fill 40 bytes of the second header; a longer one is made up with filler, 68
    // bytes for a header of 108.
    file.append(QByteArray(static_cast<qsizetype>(b.headerSize - 40 + b.gap), '\x5a'));
    // The seed comes from the size alone, so a case has the same pixels on every run.
    QRandomGenerator random(static_cast<quint32>(b.width * 31 + b.height));
    for (qint64 i = 0; i < pixels; ++i) file.append(static_cast<char>(random.bounded(256)));
    file.chop(b.missingBytes);
    return file;
}

class PlainBitmapFile : public ::testing::Test {
  protected:
    // Writes the file and opens it for reading.
    QFile& open(const QByteArray& contents) {
        // QFile takes a new name only while closed, and a failed write below then leaves it
        // closed, which the tests catch with isOpen.
        read_.close();
        QFile f(path());
        if (f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size()) {
            // Flushes the bytes to the file before it is opened again for reading.
            f.close();
            read_.setFileName(path());
            read_.open(QIODevice::ReadOnly);
        }
        return read_;
    }
    QString path() const { return dir_.path() + "/picture.bmp"; }
    qint64 size() const { return QFile(path()).size(); }

  private:
    // Declared before read_, so it is destroyed after it: the file is closed before its folder is
    // removed.
    QTemporaryDir dir_;
    QFile read_;
};

QImage toolkitsImage(const QString& path) {
    QImageReader reader(path, "BMP");
    // Keeps the reader to the BMP format named above instead of guessing one from the contents.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class ReadLikeTheToolkit : public PlainBitmapFile, public ::testing::WithParamInterface<Bitmap> {};

TEST_P(ReadLikeTheToolkit, GivesTheSamePixelsSizeAndResolution) {
    QFile& file = open(bitmapFile(GetParam()));
    ASSERT_TRUE(file.isOpen());
    QImage mine;
    ASSERT_TRUE(readPlainBitmap(file, size(), kMaxSide, mine));
    const QImage toolkits = toolkitsImage(path());
    ASSERT_FALSE(toolkits.isNull());
    EXPECT_EQ(mine.format(), toolkits.format());
    EXPECT_EQ(mine.size(), toolkits.size());
    // Compared separately, because QImage's equality looks at the pixels and not at the
    // resolution.
    EXPECT_EQ(mine.dotsPerMeterX(), toolkits.dotsPerMeterX());
    EXPECT_EQ(mine.dotsPerMeterY(), toolkits.dotsPerMeterY());
    EXPECT_TRUE(mine == toolkits);
}

// Every padding of a row (widths 1 to 4), a single row and a single column, pixels a gap after
// the headers, no resolution given, the largest side taken, and the game's own pictures' size.
INSTANTIATE_TEST_SUITE_P(
    Plain, ReadLikeTheToolkit,
    ::testing::Values(Bitmap{"OnePixel", 1, 1}, Bitmap{"TwoWide", 2, 3}, Bitmap{"ThreeWide", 3, 1},
                      Bitmap{"FourWide", 4, 2}, Bitmap{"FiveWide", 5, 5},
                      Bitmap{.name = "PixelsAfterAGap", .gap = 10},
                      Bitmap{.name = "NoResolution", .dotsPerMeter = 0},
                      Bitmap{"LargestSide", kMaxSide, 1}, Bitmap{"MainMenuPicture", 250, 350}),
    [](const ::testing::TestParamInfo<Bitmap>& info) { return std::string(info.param.name); });

TEST_F(PlainBitmapFile, TheGamesPicturesReadAsTheToolkitReadsThem) {
    for (const char* picture : {"mag.bmp", "Var.bmp"}) {
        QFile shipped(QStringLiteral(DOLMIR_ASSETS_DIR "/") + picture);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        // The shipped picture is copied into the fixture's file, so both readers open the same
        // copy.
        QFile& file = open(shipped.readAll());
        ASSERT_TRUE(file.isOpen());
        QImage mine;
        ASSERT_TRUE(readPlainBitmap(file, size(), kMaxSide, mine)) << picture;
        EXPECT_TRUE(mine == toolkitsImage(path())) << picture;
    }
}

class LeftToTheToolkit : public PlainBitmapFile, public ::testing::WithParamInterface<Bitmap> {};

TEST_P(LeftToTheToolkit, IsNotReadAndTheImageIsUntouched) {
    QFile& file = open(bitmapFile(GetParam()));
    ASSERT_TRUE(file.isOpen());
    // A one-pixel mono image serves as a marker: a reader that touched it before refusing the file
    // would change its size or format.
    QImage image(1, 1, QImage::Format_Mono);
    EXPECT_FALSE(readPlainBitmap(file, size(), kMaxSide, image));
    EXPECT_EQ(file.pos(), 0);  // where the toolkit's reader starts
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.format(), QImage::Format_Mono);
}

// Each case departs from the default bitmap, mostly in one respect. The sides of 2001 are one past
// the limit. LastByteMissing loses only a byte of row padding and is still refused, and HeaderOnly
// drops all 24 pixel bytes, two rows of 12.
INSTANTIATE_TEST_SUITE_P(
    Other, LeftToTheToolkit,
    ::testing::Values(Bitmap{.name = "TopDown", .height = -2},
                      Bitmap{.name = "ThirtyTwoBit", .bits = 32},
                      Bitmap{.name = "EightBit", .bits = 8},
                      Bitmap{.name = "RunLength", .bits = 8, .compression = 1},
                      Bitmap{.name = "VersionFourHeader", .headerSize = 108},
                      Bitmap{.name = "NoWidth", .width = 0},
                      Bitmap{.name = "OneTooWide", .width = kMaxSide + 1, .height = 1},
                      Bitmap{.name = "OneTooTall", .width = 1, .height = kMaxSide + 1},
                      Bitmap{.name = "LastByteMissing", .missingBytes = 1},
                      Bitmap{.name = "HeaderOnly", .missingBytes = 3 * 2 * 4}),
    [](const ::testing::TestParamInfo<Bitmap>& info) { return std::string(info.param.name); });

TEST_F(PlainBitmapFile, AFileTooShortForTheHeadersIsNotRead) {
    // The two headers take 14 + 40 = 54 bytes, so 53 is one byte short of them.
    QFile& file = open(bitmapFile(Bitmap{"Whole"}).left(53));
    ASSERT_TRUE(file.isOpen());
    QImage image;
    EXPECT_FALSE(readPlainBitmap(file, size(), kMaxSide, image));
    EXPECT_TRUE(image.isNull());
}

}  // namespace
}  // namespace dolmir
