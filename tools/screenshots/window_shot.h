// window_shot.h: a PNG of what a game window shows, for the README's pictures.
#pragma once

#include <QString>

namespace dolmir {

class TForm1;

// The screen's pixels where there is a real display, the window's own painting otherwise.
bool saveWindowShot(TForm1& form, const QString& file);

}  // namespace dolmir
