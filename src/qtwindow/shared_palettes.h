// shared_palettes.h: one palette for all the controls of the same colours.
#pragma once

#include <QPalette>
#include <vector>

#include "shell/layout.h"

namespace dolmir {

// The style keeps what it has drawn of a control (a button's face, a radio item) under the
// control's palette, and draws it again from there for any control of the same palette, state
// and size: the main menu's buttons, a class list's items. Widgets given equal palettes one by
// one each hold a palette of their own, which the style tells apart; the palettes here are
// handed out whole, so that the widgets that take one keep it as it is, shared.
class SharedPalettes {
  public:
    // The palette of a widget whose palette is `natural`, in the row's colours.
    const QPalette& forRow(const QPalette& natural, const ControlSpec& row);

  private:
    struct Shared {
        QPalette natural;
        Rgb ink;
        Background background;
        QPalette palette;
    };
    std::vector<Shared> shared_;
};

}  // namespace dolmir
