// control_widgets.h: the window's controls, each widget built from its layout row when the game
// first needs it, so that the start builds the main menu's alone.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "qtwindow/shared_palettes.h"
#include "shell/controls.h"

namespace dolmir {

class ControlWidgets {
  public:
    // `wire` connects each widget to the window as it is built.
    ControlWidgets(QWidget* form, std::function<void(Ctl, QWidget*)> wire);

    // Builds the controls the window shows as it opens.
    void buildShownAtStart();

    // The control's widget, built now if it was not yet.
    QWidget* get(Ctl c);

    // The control's widget, or null while it is not built, all the while it is hidden and shows
    // its layout row's start as it stands.
    QWidget* built(Ctl c) const { return widgets_[static_cast<size_t>(index(c))]; }

  private:
    QWidget* build(Ctl c);

    QWidget* form_;
    std::function<void(Ctl, QWidget*)> wire_;
    std::vector<QWidget*> widgets_;  // indexed by control; null until built
    SharedPalettes palettes_;
};

// What an edit box, radio group or check box not built yet holds, as its widget would once built:
// its layout row's text and selection, and no check box starts checked. -1 and false for a
// control of another kind, as a widget of another kind answers.
std::string startText(Ctl c);
int startSelection(Ctl c);
bool startChecked(Ctl c);

}  // namespace dolmir
