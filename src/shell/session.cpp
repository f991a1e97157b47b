// session.cpp: input to moves, moves to the state, the state to the window.
#include "shell/session.h"

#include "moves/apply.h"
#include "shell/pictures.h"
#include "shell/routes.h"

namespace dolmir {

void Session::create() {
    loadPictures(w_);
}

void Session::play(const Move& m) {
    if (recorder_ != nullptr) {
        TappedRolls tapped(rolls_);
        apply(s_, m, tapped);
        recorder_->record(m, tapped.drawn);
    } else {
        apply(s_, m, rolls_);
    }
    presenter_.present(s_, w_);
}

void Session::click(Ctl c) {
    if (const auto m = moveOfClick(c))
        play(*m);
}

void Session::type(Ctl box, const std::string& text) {
    if (const auto h = heroOfNameBox(box))
        play(Move{Act::Name, *h, 0, text});
}

void Session::select(Ctl list, int item) {
    if (const auto h = heroOfClassList(list))
        play(move(Act::ChooseClass, *h, item));
}

}  // namespace dolmir
