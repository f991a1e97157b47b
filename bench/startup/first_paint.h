// first_paint.h: ends the program as soon as a window has painted for the first time, so that
// the run time of the whole process is its start-up to a painted screen.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace dolmir {

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget* window) : window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QApplication::quit);  // after this paint has finished
        }
        return false;
    }

private:
    QWidget* window_;
    bool quitting_ = false;
};

}  // namespace dolmir
