// window_frame.h: the frame the window manager has put round a window, as it is now.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace dolmir {

// The frame round one window, told each time the window manager changes it. On X11 it is read
// from the window manager itself (_NET_FRAME_EXTENTS): the toolkit reads it once, and keeps a
// frame it read before the window manager had put one there. Elsewhere it is the toolkit's.
class WindowFrame : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    explicit WindowFrame(QWindow& window);
    ~WindowFrame() override;

    // The frame's width at each side, in the window's own pixels; nothing while it has none.
    QMargins margins() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  signals:
    void changed();

  private:
    QPointer<QWindow> window_;
    unsigned extentsAtom_ = 0;  // _NET_FRAME_EXTENTS, on X11
};

}  // namespace dolmir
