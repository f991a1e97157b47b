// pictures.h: the window's creation: the main menu's two pictures.
#pragma once

#include "shell/window.h"

namespace dolmir {

// Loads the two main menu pictures from the working directory; a failure shows the error box
// and skips the rest, as an error raised while the window is created would.
void loadPictures(Window& w);

}  // namespace dolmir
