// fit_to_screen.cpp: the game window shown as it was when it fits the screen, and scaled down in
// a fitted view when it does not.
#include "qtwindow/fit_to_screen.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

#include "qtwindow/fitted_view.h"
#include "qtwindow/main_window.h"
#include "qtwindow/screen_fit.h"
#include "qtwindow/window_frame.h"

namespace dolmir {

namespace {
QRect freeArea(const QWidget& w) {
    const QScreen* screen = w.screen();
    return screen ? screen->availableGeometry() : QRect();
}
}  // namespace

FitToScreen::FitToScreen(TForm1& form) : form_(form) {
    // The frame is not known before the window system has put the window on the screen; a
    // window whose inside alone is too large needs no frame to know it.
    const QRect available = freeArea(form_);
    if (!available.isEmpty() && fitScale(form_.size(), {}, available.size()) < 1.0) {
        fitInView({});
        return;
    }
    form_.show();
    form_.centre();
    watch(form_);
}

FitToScreen::~FitToScreen() = default;

QWidget& FitToScreen::shownWindow() const {
    if (view_)
        return *view_;
    return form_;
}

void FitToScreen::watch(QWidget& window) {
    // The window manager tells of the frame it has put round the window, or the window is shown
    // with it; the free area changes with the panels on the screen.
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(this);
    frame_ = std::make_unique<WindowFrame>(*handle);
    connect(frame_.get(), &WindowFrame::changed, this, &FitToScreen::settleSoon);
    const auto watchScreen = [this](QScreen* screen) {
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &FitToScreen::settleSoon,
                    Qt::UniqueConnection);
    };
    watchScreen(handle->screen());
    connect(handle, &QWindow::screenChanged, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        settleSoon();
    });
}

bool FitToScreen::eventFilter(QObject* watched, QEvent* event) {
    // Once the frame is known, the window is the player's to move, even partly off the screen.
    if (event->type() == QEvent::Expose && !framed_)
        settleSoon();
    return QObject::eventFilter(watched, event);
}

void FitToScreen::settleSoon() {
    // Never in the middle of the window system's own event: the window may be hidden for the
    // view to show it.
    if (settling_)
        return;
    settling_ = true;
    QMetaObject::invokeMethod(this, &FitToScreen::settle, Qt::QueuedConnection);
}

void FitToScreen::settle() {
    settling_ = false;
    QWidget& window = shownWindow();
    if (window.isHidden() || !window.windowHandle())
        return;
    const QMargins frame = frame_ ? frame_->margins() : QMargins();
    const QRect available = freeArea(window);
    if (available.isEmpty())
        return;
    framed_ = !frame.isNull();
    if (!view_) {
        if (frameLiesIn(window.geometry(), frame, available))
            return;
        if (fitScale(form_.size(), frame, available.size()) < 1.0)
            return fitInView(frame);
        return centre(window, frame, available);
    }
    const double scale = fitScale(form_.size(), frame, available.size());
    if (scaledSize(form_.size(), scale) != view_->size())
        view_->setScale(scale);
    if (!frameLiesIn(view_->geometry(), frame, available))
        centre(*view_, frame, available);
}

void FitToScreen::fitInView(QMargins frame) {
    const bool wasShown = !form_.isHidden();
    if (QWindow* handle = form_.windowHandle())
        handle->removeEventFilter(this);
    frame_.reset();
    framed_ = false;
    form_.hide();
    // The window system may still be activating the game window it has just been told to hide:
    // an activation that came after the hiding would move the focus on to the next control, the
    // control with the focus being hidden with it. Gone from the window system, it cannot be.
    if (QWindow* handle = form_.windowHandle())
        handle->destroy();
    view_ = std::make_unique<FittedView>(form_);
    const QRect available = freeArea(form_);
    view_->setScale(fitScale(form_.size(), frame, available.size()));
    view_->setGeometry(QRect(centredClient(view_->size(), frame, available), view_->size()));
    view_->show();
    if (wasShown)
        view_->activateWindow();
    centredFrame_ = frame;
    centredArea_ = available;
    watch(*view_);
}

void FitToScreen::centre(QWidget& window, QMargins frame, const QRect& available) {
    // A window manager that keeps the window elsewhere is not asked again and again.
    if (frame == centredFrame_ && available == centredArea_)
        return;
    centredFrame_ = frame;
    centredArea_ = available;
    // The place of the inside, as the frame is not yet known to the toolkit itself.
    window.setGeometry(QRect(centredClient(window.size(), frame, available), window.size()));
}

}  // namespace dolmir
