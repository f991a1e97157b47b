// icon_test.cpp: the icon the window shows is the one the package installs, pixel for pixel.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "qtwindow/picture_file.h"

namespace dolmir {
namespace {

TEST(QtIcon, IsTheInstalledIconPixelForPixel) {
    const QImage installed = QImage(QStringLiteral(DOLMIR_ASSETS_DIR "/dolmir.png"))
                                 .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(installed.isNull());
    const QIcon icon = gameIcon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{installed.size()});
    const QImage shown =
        icon.pixmap(installed.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(shown == installed);
}

}  // namespace
}  // namespace dolmir
