// menu.cpp: the moves of the main menu and of the screens it opens.
#include "menu/menu.h"

namespace dolmir {

namespace {
void leaveMainMenu(GameState& s, Screen to) {
    s.screen = to;
    s.winnerShown = false;
}
}  // namespace

void OpenTutorial(GameState& s) {
    leaveMainMenu(s, Screen::Tutorial);
}

void OpenVersions(GameState& s) {
    leaveMainMenu(s, Screen::Versions);
}

void OpenAuthors(GameState& s) {
    leaveMainMenu(s, Screen::Authors);
}

void BackToMainMenu(GameState& s) {
    s.screen = Screen::MainMenu;
}

void TutorialNext(GameState& s) {
    if (s.stranica == kTutorialPages - 1) {
        BackToMainMenu(s);
        s.stranica = 0;
    }
    // Runs after leaving too, so the next visit opens on page 1.
    s.stranica += 1;
    s.tutorialTurned = true;
}

void TutorialPrev(GameState& s) {
    if (s.stranica == 0) {
        BackToMainMenu(s);
        return;
    }
    s.stranica = 0;
    s.tutorialTurned = true;
}

void OpenLink(GameState& s, Link link) {
    s.lastLink = link;
    s.linksOpened += 1;
}

void Exit(GameState& s) {
    s.closed = true;
}

}  // namespace dolmir
