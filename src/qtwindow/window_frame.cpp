// window_frame.cpp: the window manager's frame read from the X server, or from the toolkit.
#include "qtwindow/window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace dolmir {

namespace {
// Tells how wide the frame round one window is by asking the X server for a property of that
// window, with the toolkit's answer used where there is no X connection or no usable property. The
// constructor looks up the property's atom and installs an event filter, which emits changed()
// when that property of that window changes. The widths are not kept: margins() asks again at each
// call.
xcb_connection_t* x11() {
    if (const auto* app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return app->connection();
    return nullptr;
}

// The xcb library hands over a reply in malloc'ed memory, so it goes back through free, not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t extentsAtom(xcb_connection_t* c) {
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A side of the frame in the window's pixels, never less than the screen's pixels show.
int toWindowPixels(std::uint32_t devicePixels, qreal ratio) {
    // Rounds up: 5 device pixels at a ratio of 1.5 are 3.33, and give 4.
    return static_cast<int>(std::ceil(devicePixels / ratio));
}
}  // namespace

WindowFrame::WindowFrame(QWindow& window) : window_(&window) {
    if (xcb_connection_t* c = x11()) {
        extentsAtom_ = extentsAtom(c);
        qGuiApp->installNativeEventFilter(this);
    }
}

WindowFrame::~WindowFrame() {
    if (extentsAtom_ != XCB_ATOM_NONE)
        qGuiApp->removeNativeEventFilter(this);
}

QMargins WindowFrame::margins() const {
    if (!window_)
        return {};
    xcb_connection_t* c = x11();
    if (!c || extentsAtom_ == XCB_ATOM_NONE)
        return window_->frameMargins();
    const xcb_window_t id = static_cast<xcb_window_t>(window_->winId());
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, extentsAtom_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // The four sides are read below without another check, so anything but exactly 16 bytes of
    // 32-bit cardinals is turned away here.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * sizeof(std::uint32_t))
        return window_->frameMargins();  // a window manager that does not tell its frame
    // Left, right, top and bottom, in the screen's pixels.
    const auto* side = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window_->devicePixelRatio();
    // QMargins takes left, top, right, bottom, hence the crossed indices: sides 3, 5, 30, 4 at
    // ratio 1 become QMargins(3, 30, 5, 4).
    return QMargins(toWindowPixels(side[0], ratio), toWindowPixels(side[2], ratio),
                    toWindowPixels(side[1], ratio), toWindowPixels(side[3], ratio));
}

bool WindowFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; without the mask such a notice, 0x9C
    // instead of 0x1C, would be missed.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->atom == extentsAtom_ && notify->window == window_->winId())
        emit changed();
    return false;
}

}  // namespace dolmir
