// pictures.cpp: loading the main menu's pictures when the window is created.
#include "shell/pictures.h"

namespace dolmir {

namespace {
// Returns false when the picture could not be loaded; the error box has then been shown.
bool loadOrReport(Window& w, Ctl image, const std::string& file) {
    switch (w.loadPicture(image, file)) {
        case PictureLoad::Loaded:
            return true;
        case PictureLoad::Missing:
            w.showError("Cannot open file " + file);
            return false;
        case PictureLoad::Invalid:
            w.showError("Bitmap image is not valid");
            return false;
    }
    return false;
}
}  // namespace

void loadPictures(Window& w) {
    if (!loadOrReport(w, Ctl::Image1, "mag.bmp"))
        return;
    loadOrReport(w, Ctl::Image2, "Var.bmp");
}

}  // namespace dolmir
