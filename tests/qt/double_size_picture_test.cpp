// double_size_picture_test.cpp: a main menu picture drawn at twice its size is shown in its
// place on a screen of more device pixels than pixels, when it is exactly twice as large.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <ostream>

#include "qt/in_folder.h"
#include "qtwindow/picture_file.h"

namespace dolmir {
namespace {

struct Beside {
    const char* name;
    const char* doubled;  // what lies in mag@2x.bmp: a file of the assets, or nothing
    qreal pixelRatio;
    int shownRatio;
};

void PrintTo(const Beside& b, std::ostream* os) {
    *os << b.name;
}

class DoubleSize : public ::testing::TestWithParam<Beside> {};

TEST_P(DoubleSize, ShowsTheSamePartOfThePictureSharpOnlyFromATrueDouble) {
    const Beside& b = GetParam();
    InFolder here({"mag.bmp"});
    if (b.doubled) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOLMIR_ASSETS_DIR "/") + b.doubled,
                                here.path() + "/mag@2x.bmp"));
    }
    QImage picture;
    ASSERT_EQ(readPicture(QStringLiteral("mag.bmp"), picture), PictureLoad::Loaded);
    for (const QSize frame : {QSize(250, 350), QSize(100, 40), QSize(300, 400)}) {
        const QPixmap shown =
            framedPicture(QStringLiteral("mag.bmp"), picture, frame, b.pixelRatio);
        EXPECT_EQ(shown.devicePixelRatio(), b.shownRatio) << frame.width();
        // The frame shows the top left of the picture, as large as the frame or the picture.
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(frame.boundedTo(picture.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DoubleSize,
                         ::testing::Values(Beside{"twiceOnASharpScreen", "mag@2x.bmp", 2.0, 2},
                                           Beside{"twiceOnAFractionalScreen", "mag@2x.bmp", 1.25,
                                                  2},
                                           Beside{"twiceOnAPlainScreen", "mag@2x.bmp", 1.0, 1},
                                           Beside{"noneBeside", nullptr, 2.0, 1},
                                           Beside{"theSameSizeBeside", "mag.bmp", 2.0, 1},
                                           Beside{"anotherSizeBeside", "Var.bmp", 2.0, 1},
                                           Beside{"notABitmapBeside", "dolmir.png", 2.0, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(DoubleSize, IsNamedBesideThePicture) {
    EXPECT_EQ(doubleSizeFile(QStringLiteral("mag.bmp")), QStringLiteral("mag@2x.bmp"));
    EXPECT_EQ(doubleSizeFile(QStringLiteral("dir.d/Var.bmp")), QStringLiteral("dir.d/Var@2x.bmp"));
    EXPECT_EQ(doubleSizeFile(QStringLiteral("dir.d/mag")), QStringLiteral("dir.d/mag@2x"));
}

TEST(DoubleSize, PixelsComeFromTheDoubleOnASharpScreen) {
    InFolder here({"mag.bmp", "mag@2x.bmp"});
    QImage picture, doubled;
    ASSERT_EQ(readPicture(QStringLiteral("mag.bmp"), picture), PictureLoad::Loaded);
    ASSERT_EQ(readPicture(QStringLiteral("mag@2x.bmp"), doubled), PictureLoad::Loaded);
    const QImage shown =
        framedPicture(QStringLiteral("mag.bmp"), picture, QSize(250, 350), 2.0).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              doubled.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace dolmir
