// fit_main.cpp: runs the fitting tests on the display they are given, with its window manager.
#include <gtest/gtest.h>

#include <QApplication>

#include "qtwindow/fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
