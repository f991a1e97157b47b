// on_screen.cpp: the shown window found among the application's windows, rectangles mapped to
// the screen, and input sent through the window system to the place a player sees.
#include "fit/on_screen.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "qtwindow/main_window.h"
#include "shell/controls.h"

namespace dolmir {

namespace {
std::string describe(const QRectF& r) {
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// A rectangle in the window system's pixels, from the toolkit's.
QRectF inScreenPixels(const QRectF& r, qreal ratio) {
    // Position and size scale alike: at a ratio of 1.5, 200x100 at 100,40 becomes 300x150 at
    // 150,60.
    return QRectF(r.topLeft() * ratio, r.size() * ratio);
}

// Without a screen the area is empty, and an empty rectangle contains nothing, so offScreen then
// reports the frame and every visible control.
QRectF freeArea(const QWindow& window) {
    if (!window.screen())
        return {};
    return inScreenPixels(QRectF(window.screen()->availableGeometry()), window.devicePixelRatio());
}

struct FreeReply {
    // xcb hands out replies allocated with malloc, so they must go back through free, not delete.
    void operator()(void* reply) const { std::free(reply); }
};

// A check box or a radio button takes clicks on its box and caption only, not on the rest of
// its row.
QRect clickArea(const QWidget& w) {
    const auto* button = qobject_cast<const QAbstractButton*>(&w);
    const bool check = qobject_cast<const QCheckBox*>(&w) != nullptr;
    if (!button || (!check && !qobject_cast<const QRadioButton*>(&w)))
        return w.rect();
    // The style measures the caption to find where clicks count, so the option needs the button's
    // text besides the state, rectangle and font metrics that initFrom fills in.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option, button);
}

// The window under `global` and the point there, as the window system would deliver a click.
QWindow* windowAt(const QPointF& global, QPoint& local) {
    // This may be another window than the one that holds the control, if that one is covered;
    // `local` stays untouched when there is none.
    QWindow* window = QGuiApplication::topLevelAt(global.toPoint());
    if (window)
        local = window->mapFromGlobal(global.toPoint());
    return window;
}
}  // namespace

QWindow* shownWindow() {
    // Null stands for no window as well as for several, so callers cannot tell the two apart.
    QWindow* found = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->isVisible() && (w->type() == Qt::Window || w->type() == Qt::Dialog)) {
            if (found)
                return nullptr;  // more than one: no window is the game's alone
            found = w;
        }
    }
    return found;
}

QRectF screenRect(const QWidget& w) {
    // Both corners are mapped, rather than one with the size added, so a scaled window scales the
    // result too. The second corner is the outer edge: 80,20 for an 80x20 widget, not its last
    // pixel 79,19.
    return QRectF(w.mapToGlobal(QPointF(0, 0)), w.mapToGlobal(QPointF(w.width(), w.height())));
}

QRect frameOnScreen(const QWindow& window) {
    // The interface is null on a platform other than X11, and the frame is then empty.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* c = x11->connection();
    xcb_window_t outer = static_cast<xcb_window_t>(window.winId());
    // A window manager puts the client window inside one of its own, so the loop climbs parent by
    // parent. With root, frame and client nested, the first pass moves from client to frame and
    // the second stops there; an unframed window directly under the root stops on the first pass.
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr));
        if (!tree)
            return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        outer = tree->parent;
    }
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
    if (!geometry)
        return {};
    // X gives the place relative to the parent, here the root, and the size without the border:
    // 640x480 with a border of 1 takes up 642x482.
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

std::vector<std::string> offScreen(const TForm1& form) {
    std::vector<std::string> out;
    const QWindow* window = shownWindow();
    if (!window)
        return {"no window on the screen"};
    const QRectF area = freeArea(*window);
    const QRect frame = frameOnScreen(*window);
    // The frame is already in the X server's pixels, so only the controls below are scaled. An
    // empty frame, from a failed query, counts as off the screen.
    if (!area.contains(QRectF(frame)))
        out.push_back("the frame at " + describe(frame) + " off " + describe(area));
    for (int i = 0; i < kControlCount; ++i) {
        const Ctl c = static_cast<Ctl>(i);
        const QWidget* w = form.widget(c);
        if (!w->isVisible())
            continue;
        const QRectF r = inScreenPixels(screenRect(*w), window->devicePixelRatio());
        if (!area.contains(r))
            out.push_back(std::string(controlName(c)) + " at " + describe(r));
    }
    return out;
}

bool waitUntilFramed() {
    return QTest::qWaitFor(
        [] {
            // The window is looked up afresh on each poll, as it may appear only while the wait
            // runs the event loop.
            const QWindow* w = shownWindow();
            if (!w || !w->isExposed())
                return false;
            const QRect client =
                inScreenPixels(QRectF(w->geometry()), w->devicePixelRatio()).toAlignedRect();
            return frameOnScreen(*w).size() != client.size();
        },
        20000);
}

std::string windowsOnShow() {
    std::ostringstream out;
    // Hidden windows and those that shownWindow passes over are listed too. The first rectangle is
    // in the toolkit's units and the framed one in the X server's pixels, so they compare directly
    // only at a ratio of 1.
    for (const QWindow* w : QGuiApplication::topLevelWindows()) {
        out << w->objectName().toStdString() << (w->isVisible() ? " shown" : " hidden")
            << (w->isExposed() ? " exposed" : "") << " at " << describe(QRectF(w->geometry()))
            << ", framed at " << describe(frameOnScreen(*w)) << "\n";
    }
    return out.str();
}

bool waitUntilOnScreen(const TForm1& form) {
    // A missing window also gives a line, so the wait goes on until there is one.
    return QTest::qWaitFor([&form] { return offScreen(form).empty(); }, 10000);
}

void clickOnScreen(const QWidget& w) {
    const QRect area = clickArea(w);
    // The middle of the click area, not of the widget: in a check box 300 wide whose box and
    // caption take the left 100, that is 50 across, where 150 would miss.
    const QPointF global = w.mapToGlobal(QRectF(area).center());
    QPoint local;
    QWindow* window = windowAt(global, local);
    if (!window) {
        ADD_FAILURE_AT(__FILE__, __LINE__)
            << "nothing on the screen at " << global.x() << "," << global.y();
        return;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, local);
    QApplication::processEvents();
}

void restOnScreen(const QWidget& w) {
    // As a hand brings the mouse there: a move that comes over the window, then one that stops
    // on the control.
    const QPointF global = w.mapToGlobal(QRectF(w.rect()).center());
    QPoint local;
    if (QWindow* window = windowAt(global, local)) {
        // Two moves to different points, 2 pixels apart, so the second is a real change of place.
        QTest::mouseMove(window, local - QPoint(2, 0));
        QTest::mouseMove(window, local);
    }
}

void pressOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = shownWindow())
        QTest::keyClick(window, key, modifiers);
    QApplication::processEvents();
}

void typeOnScreen(const QString& text) {
    QWindow* window = shownWindow();
    if (!window)
        return;
    // The character travels as the event's text, so letters of any alphabet need no key code.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QApplication::processEvents();
}

}  // namespace dolmir
