// info_screens.cpp: the versions and authors screens and the links to the maker.
#include "shell/info_screens.h"

#include "shell/main_menu.h"
#include "shell/maker.h"
#include "shell/screens.h"

namespace dolmir {

// Moves between the main menu and the versions and authors screens, and opens the web and mail
// links on them.
void Button4Click(Game& g) {
    HideMainMenu(g.w);
    show(g.w, kVersionsScreen);
}

void Button2Click(Game& g) {
    HideMainMenu(g.w);
    show(g.w, kAuthorsScreen);
}

void Button5Click(Game& g) {
    ShowMainMenu(g.w);
    // Hides the memos of both screens along with their shared controls, so one button leads back
    // without knowing which screen was open.
    hide(g.w, {Ctl::Memo3, Ctl::Button5, Ctl::Memo4, Ctl::StaticText1, Ctl::StaticText2});
}

std::string DownloadUrl() {
    return "http://" + makerWebHost() + "/Zuvazuz.html";
}

std::string MailUrl() {
    return "mailto:" + makerEmail() + "?x-priority=normal&subject=Тема_письма";
}

void StaticText1Click(Game& g) {
    g.w.openUrl("open", DownloadUrl(), ShowMode::Show);
}

void StaticText2Click(Game& g) {
    g.w.openUrl("open", MailUrl(), ShowMode::ShowNormal);
}

}  // namespace dolmir
