// menu.cpp: the moves of the main menu and of the screens it opens.
#include "menu/menu.h"

namespace dolmir {

namespace {
void leaveMainMenu(RulesState& s, Screen to) {
    s.screen = to;
    s.winnerShown = false;
}
}  // namespace

void OpenTutorial(RulesState& s) {
    leaveMainMenu(s, Screen::Tutorial);
}

void OpenVersions(RulesState& s) {
    leaveMainMenu(s, Screen::Versions);
}

void OpenAuthors(RulesState& s) {
    leaveMainMenu(s, Screen::Authors);
}

void BackToMainMenu(RulesState& s) {
    s.screen = Screen::MainMenu;
}

void TutorialNext(RulesState& s) {
    if (s.stranica == kTutorialPages - 1) {
        BackToMainMenu(s);
        s.stranica = 0;
    }
    // Runs after leaving too, so the next visit opens on page 1.
    s.stranica += 1;
    s.tutorialTurned = true;
}

void TutorialPrev(RulesState& s) {
    if (s.stranica == 0) {
        BackToMainMenu(s);
        return;
    }
    s.stranica = 0;
    s.tutorialTurned = true;
}

void OpenLink(RulesState& s, Link link) {
    s.lastLink = link;
    s.linksOpened += 1;
}

void Exit(RulesState& s) {
    s.closed = true;
}

}  // namespace dolmir
