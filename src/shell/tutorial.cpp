// tutorial.cpp: paging through the tutorial, with its odd moves at both ends.
#include "shell/tutorial.h"

#include "shell/main_menu.h"
#include "shell/screens.h"

namespace dolmir {

namespace {
void leaveTutorial(Window& w) {
    ShowMainMenu(w);
    hide(w, kTutorialScreen);
}
}  // namespace

void Button3Click(Game& g) {
    HideMainMenu(g.w);
    show(g.w, kTutorialScreen);
}

void DalseClick(Game& g) {
    if (g.s.stranica == 8) {
        leaveTutorial(g.w);
        g.s.stranica = 0;
    }
    // Runs after leaving too, so the next visit opens on page 1.
    g.s.stranica += 1;
    g.w.setText(Ctl::Memo2, kTutorialPageTexts[static_cast<size_t>(g.s.stranica)]);
}

void NazadClick(Game& g) {
    if (g.s.stranica == 0) {
        leaveTutorial(g.w);
        return;
    }
    g.s.stranica = 0;
    g.w.setText(Ctl::Memo2, kTutorialPageTexts[0]);
}

}  // namespace dolmir
