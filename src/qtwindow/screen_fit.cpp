// screen_fit.cpp: the scale and the place of a window that must fit the screen, frame included.
#include "qtwindow/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace dolmir {

double fitScale(QSize scene, QMargins frame, QSize available) {
    if (scene.isEmpty())
        return 1.0;
    const int roomWide = available.width() - frame.left() - frame.right();
    const int roomHigh = available.height() - frame.top() - frame.bottom();
    const double scale = std::min(static_cast<double>(roomWide) / scene.width(),
                                  static_cast<double>(roomHigh) / scene.height());
    // A screen smaller than its frame still shows something of the game, however small.
    return std::clamp(scale, 0.05, 1.0);
}

QSize scaledSize(QSize scene, double scale) {
    // A hair under a whole pixel is that pixel: 600 x 0.965 must not lose a row to rounding.
    const auto whole = [scale](int side) {
        return std::max(1, static_cast<int>(std::floor(side * scale + 1e-6)));
    };
    return {whole(scene.width()), whole(scene.height())};
}

bool frameLiesIn(const QRect& client, QMargins frame, const QRect& available) {
    return available.contains(client.marginsAdded(frame));
}

QPoint centredClient(QSize client, QMargins frame, const QRect& available) {
    QRect outer = QRect(QPoint(), client).marginsAdded(frame);
    outer.moveCenter(available.center());
    return outer.topLeft() + QPoint(frame.left(), frame.top());
}

}  // namespace dolmir
