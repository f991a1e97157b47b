// heatmap.h: the class-against-class table of a match as a picture.
#pragma once

#include <string>

#include "arena.h"

namespace dolmir {

// Draws A's win rate for each pair of classes (A's class down, B's across) as coloured cells
// with their numbers, a colour scale and a title, and saves it as a PNG. Needs a Qt GUI
// application; false when the file cannot be written.
bool drawHeatmap(const MatchResult& r, const std::string& title, const std::string& file);

// Why the picture could not be saved to the file, found before any game is played rather than
// after them all; empty when it can be. A file there is left as it is, one made to try removed.
std::string heatmapFileFault(const std::string& file);

}  // namespace dolmir
