// shown_text.h: what a control draws of a very long text, leaving out nothing a player could
// see, so that a long nickname costs no more to show than the window has room for.
#pragma once

#include <QString>

class QFont;

namespace dolmir {

// The longest grapheme cluster drawn whole, in UTF-16 code units; far above any script's or
// emoji's own. The code units a longer one goes on with are combining marks drawn on the same
// letter as the first ones, so they are left out of the drawing.
inline constexpr qsizetype kClusterUnits = 64;

// The text with every grapheme cluster longer than kClusterUnits cut to its first code units
// (never between the two units of one character).
QString withShortClusters(const QString& text);

// The beginning of a one-line text, in whole clusters, that is at least `room` pixels wide in
// `font`; the whole text when it is narrower. Drawn from the left, the rest would lie beyond
// the room.
QString visibleBeginning(const QString& text, const QFont& font, int room);

}  // namespace dolmir
