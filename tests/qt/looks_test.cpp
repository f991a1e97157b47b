// looks_test.cpp: what players see of the controls: the cursor over every part of a control and
// the gauges' percentages readable on both colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <vector>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

// The controls that show a cursor of their own: a question mark where a hint is worth reading,
// a hand on the links, a cross on the battle's actions.
struct OwnCursor {
    Ctl control;
    Qt::CursorShape shape;
};

constexpr OwnCursor kOwnCursors[] = {
    {Ctl::Label2, Qt::WhatsThisCursor},
    {Ctl::Label3, Qt::WhatsThisCursor},
    {Ctl::Memo1, Qt::WhatsThisCursor},
    {Ctl::StaticText1, Qt::PointingHandCursor},
    {Ctl::StaticText2, Qt::PointingHandCursor},
    {Ctl::Golova, Qt::CrossCursor},
    {Ctl::Grud, Qt::CrossCursor},
    {Ctl::Zivot, Qt::CrossCursor},
    {Ctl::Ruki, Qt::CrossCursor},
    {Ctl::Nogi, Qt::CrossCursor},
    {Ctl::A1, Qt::CrossCursor},
    {Ctl::A2, Qt::CrossCursor},
    {Ctl::A3, Qt::CrossCursor},
    {Ctl::A4, Qt::CrossCursor},
    {Ctl::A5, Qt::CrossCursor},
    {Ctl::A6, Qt::CrossCursor},
    {Ctl::A7, Qt::CrossCursor},
    {Ctl::A8, Qt::CrossCursor},
    {Ctl::B1, Qt::CrossCursor},
    {Ctl::B2, Qt::CrossCursor},
    {Ctl::B3, Qt::CrossCursor},
    {Ctl::B4, Qt::CrossCursor},
    {Ctl::B5, Qt::CrossCursor},
    {Ctl::B6, Qt::CrossCursor},
    {Ctl::B7, Qt::CrossCursor},
    {Ctl::B8, Qt::CrossCursor},
};

bool hasOwnCursor(Ctl c) {
    for (const OwnCursor& own : kOwnCursors) {
        if (own.control == c)
            return true;
    }
    return false;
}

bool partOf(const QWidget* w, const QWidget* control) {
    for (; w; w = w->parentWidget()) {
        if (w == control)
            return true;
    }
    return false;
}

TEST(QtLooks, EveryControlShowsItsCursorOverAllOfItself) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    for (const OwnCursor& own : kOwnCursors) {
        w.form.setVisible(own.control, true);
        QWidget* control = w.form.widget(own.control);
        const std::string name(controlName(own.control));
        int points = 0;
        for (int y = 1; y < control->height(); y += 6) {
            for (int x = 1; x < control->width(); x += 6) {
                const QPoint inForm = control->mapTo(&w.form, QPoint(x, y));
                QWidget* under = w.form.childAt(inForm);
                if (!partOf(under, control))
                    continue;  // another control lies on top here
                // A moving mouse is where a widget may change its cursor.
                QTest::mouseMove(under, under->mapFrom(&w.form, inForm));
                ASSERT_EQ(under->cursor().shape(), own.shape)
                    << name << " at " << x << "," << y << " (" << under->metaObject()->className()
                    << ")";
                ++points;
            }
        }
        EXPECT_GT(points, 0) << name;
    }
}

TEST(QtLooks, NoOtherControlShowsAPointingCursor) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    for (const ControlSpec& row : layoutTable()) {
        if (hasOwnCursor(row.id))
            continue;
        QWidget* control = w.form.widget(row.id);
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        for (const QWidget* part : parts) {
            const Qt::CursorShape shape = part->cursor().shape();
            ASSERT_TRUE(shape != Qt::WhatsThisCursor && shape != Qt::PointingHandCursor &&
                        shape != Qt::CrossCursor)
                << controlName(row.id) << " (" << part->metaObject()->className() << ") shows "
                << shape;
        }
    }
}

struct GaugeCase {
    const char* name;
    Ctl gauge;
    QColor fill;
    int percent;
};

void PrintTo(const GaugeCase& c, std::ostream* os) {
    *os << c.name;
}

// How far a pixel lies from white towards the fill (0 white, 1 the fill), or -1 when it is not
// a blend of the two.
double towardsFill(QColor pixel, QColor fill) {
    double t = -1;
    for (const auto& [p, f] :
         {std::pair{pixel.red(), fill.red()}, std::pair{pixel.green(), fill.green()},
          std::pair{pixel.blue(), fill.blue()}}) {
        if (f == 255) {
            if (p < 253)
                return -1;  // white and the fill agree here: so must the pixel
            continue;
        }
        const double here = (255.0 - p) / (255.0 - f);
        if (t >= 0 && std::abs(here - t) > 0.04)
            return -1;
        t = here;
    }
    return t;
}

class GaugeText : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeText, ReadsInWhiteOnTheFillAndInTheFillColourBeside) {
    const GaugeCase& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.setGaugeMax(c.gauge, 100);
    w.form.setGaugeProgress(c.gauge, c.percent);
    QWidget* gauge = w.form.widget(c.gauge);
    const QImage image = gauge->grab().toImage();
    const int filled = gauge->width() * c.percent / 100;
    int whiteInk = 0, fillInk = 0;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const double t = towardsFill(image.pixelColor(x, y), c.fill);
            ASSERT_GE(t, 0) << "pixel " << x << "," << y << " is neither white, the fill nor a "
                            << "blend of them: " << image.pixelColor(x, y).name().toStdString();
            if (x < filled && t < 0.5)
                ++whiteInk;
            if (x >= filled && t > 0.5)
                ++fillInk;
        }
    }
    // The text is drawn on whichever parts it lies over.
    if (c.percent >= 50) {
        EXPECT_GT(whiteInk, 5);
    }
    if (c.percent <= 50) {
        EXPECT_GT(fillInk, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeText,
                         ::testing::Values(GaugeCase{"mp35", Ctl::CGauge2, QColor(0, 0, 255), 35},
                                           GaugeCase{"mp50", Ctl::CGauge2, QColor(0, 0, 255), 50},
                                           GaugeCase{"mp100", Ctl::CGauge4, QColor(0, 0, 255), 100},
                                           GaugeCase{"hp0", Ctl::CGauge1, QColor(255, 0, 0), 0},
                                           GaugeCase{"hp50", Ctl::CGauge3, QColor(255, 0, 0), 50}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dolmir
