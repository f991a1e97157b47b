// screen_fit.h: how large the game's scene can be drawn in a window whose frame must lie on the
// screen, and where such a window sits in the middle of it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace dolmir {

// The scale, at most 1, at which a window showing a scene of `scene` size inside a frame of
// `frame` lies wholly in `available`, the scene keeping its proportions.
double fitScale(QSize scene, QMargins frame, QSize available);

// The size of the window's inside that shows the scene at `scale`: whole pixels that the scaled
// scene fills, never more than it.
QSize scaledSize(QSize scene, double scale);

// Whether a window with its inside at `client`, framed by `frame`, lies wholly in `available`.
bool frameLiesIn(const QRect& client, QMargins frame, const QRect& available);

// Where the inside of a window of `client` size goes for its frame to sit in the middle of
// `available`.
QPoint centredClient(QSize client, QMargins frame, const QRect& available);

}  // namespace dolmir
