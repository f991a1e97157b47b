// screen_fit_test.cpp: the scale at which the game window fits a screen with its frame, the
// whole pixels it then takes, and its place in the middle of the screen's free area.
#include "qtwindow/screen_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dolmir {
namespace {

const QSize kScene(800, 600);
const QMargins kTitleBar(1, 20, 1, 1);  // a window manager's frame at 1x
const QMargins kTitleBarAt2x(1, 10, 1, 1);

struct Fit {
    const char* name;
    QMargins frame;
    QSize available;
    QSize shown;  // the window's inside at the scale found
};

void PrintTo(const Fit& f, std::ostream* os) {
    *os << f.name;
}

class FitScale : public ::testing::TestWithParam<Fit> {};

TEST_P(FitScale, TakesTheLargestWholeSizeThatFitsWithTheFrame) {
    const Fit& f = GetParam();
    const double scale = fitScale(kScene, f.frame, f.available);
    const QSize shown = scaledSize(kScene, scale);
    EXPECT_EQ(shown, f.shown);
    EXPECT_LE(shown.width() + f.frame.left() + f.frame.right(), f.available.width());
    EXPECT_LE(shown.height() + f.frame.top() + f.frame.bottom(), f.available.height());
    EXPECT_LE(scale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitScale,
    ::testing::Values(Fit{"roomToSpare", kTitleBar, {1024, 768}, {800, 600}},
                      Fit{"exactlyWithoutAFrame", {}, {800, 600}, {800, 600}},
                      // The title bar takes 21 rows of 600: the height decides.
                      Fit{"titleBarOn800x600", kTitleBar, {800, 600}, {772, 579}},
                      // 1280x1024 at 2x is 640x512: the width decides.
                      Fit{"twiceOn1280x1024", kTitleBarAt2x, {640, 512}, {638, 478}},
                      Fit{"twiceOn800x600", kTitleBarAt2x, {400, 300}, {385, 289}},
                      Fit{"narrowAndTall", {}, {400, 1000}, {400, 300}}),
    [](const auto& info) { return info.param.name; });

TEST(ScreenFit, AScreenSmallerThanTheFrameStillShowsTheGame) {
    const double scale = fitScale(kScene, {10, 500, 10, 10}, {100, 100});
    EXPECT_GT(scale, 0.0);
    EXPECT_FALSE(scaledSize(kScene, scale).isEmpty());
}

TEST(ScreenFit, AScaleOfWholeRowsKeepsThemAll) {
    // 579/600 times 600 comes a hair under 579 in floating point.
    EXPECT_EQ(scaledSize(kScene, 579.0 / 600.0), QSize(772, 579));
    EXPECT_EQ(scaledSize(kScene, 1.0), kScene);
}

TEST(ScreenFit, TheFrameSitsInTheMiddleOfTheFreeArea) {
    struct Case {
        QSize client;
        QMargins frame;
        QRect available;
        QPoint client_at;
    };
    const Case cases[] = {
        {{772, 579}, kTitleBar, {0, 0, 800, 600}, {14, 20}},
        // A panel across the top of the screen.
        {{772, 550}, kTitleBar, {0, 28, 800, 572}, {14, 48}},
        {{800, 600}, {}, {0, 0, 1024, 768}, {112, 84}},
    };
    for (const Case& c : cases) {
        const QPoint at = centredClient(c.client, c.frame, c.available);
        EXPECT_EQ(at, c.client_at);
        EXPECT_TRUE(frameLiesIn(QRect(at, c.client), c.frame, c.available));
    }
}

TEST(ScreenFit, AFrameOffTheFreeAreaDoesNotLieInIt) {
    const QRect screen(0, 0, 800, 600);
    EXPECT_FALSE(frameLiesIn(QRect(0, 0, 800, 600), kTitleBar, screen));
    EXPECT_FALSE(frameLiesIn(QRect(1, 20, 800, 580), kTitleBar, screen));  // one column over
    EXPECT_TRUE(frameLiesIn(QRect(1, 20, 798, 579), kTitleBar, screen));
    EXPECT_FALSE(frameLiesIn(QRect(1, 20, 798, 579), kTitleBar, QRect(0, 1, 800, 599)));
}

}  // namespace
}  // namespace dolmir
