// qt_main.cpp: runs the window tests on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "qtwindow/fonts.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
