// main_menu.cpp: loading the main menu's pictures, the exit, and showing or hiding the menu.
#include "shell/main_menu.h"

#include "shell/screens.h"

namespace dolmir {

namespace {
// Returns false when the picture could not be loaded; the error box has then been shown.
bool loadOrReport(Game& g, Ctl image, const std::string& file) {
    switch (g.w.loadPicture(image, file)) {
        case PictureLoad::Loaded:
            return true;
        case PictureLoad::Missing:
            g.w.showError("Cannot open file " + file);
            return false;
        case PictureLoad::Invalid:
            g.w.showError("Bitmap image is not valid");
            return false;
    }
    return false;
}
}  // namespace

void FormCreate(Game& g) {
    // A failure skips the rest, as an error raised while the window is created would.
    if (!loadOrReport(g, Ctl::Image1, "mag.bmp"))
        return;
    loadOrReport(g, Ctl::Image2, "Var.bmp");
}

void Button1Click(Game& g) {
    g.w.close();
}

void ShowMainMenu(Window& w) {
    show(w, kMainMenu);
}

void HideMainMenu(Window& w) {
    hide(w, kMainMenuWithWinner);
}

}  // namespace dolmir
