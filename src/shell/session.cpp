// session.cpp: input to moves, moves to the state, the state to the window; then the computer.
#include "shell/session.h"

#include <utility>

#include "computer/turns.h"
#include "moves/apply.h"
#include "shell/pictures.h"
#include "shell/routes.h"

namespace dolmir {

void Session::create() {
    loadPictures(w_);
}

void Session::carryOut(const Move& m, bool byComputer) {
    if (listener_)
        listener_(m, byComputer);
    const bool inBattle = s_.screen == Screen::Battle;
    RollSource& rolls = agreedRolls_ ? *agreedRolls_ : rolls_;
    if (recorder_ != nullptr) {
        TappedRolls tapped(rolls);
        apply(s_, m, tapped);
        recorder_->record(m, tapped.drawn, byComputer);
    } else {
        apply(s_, m, rolls);
    }
    if (inBattle && s_.screen != Screen::Battle && !s_.closed && battleEndHold_) {
        // The battle screen, drawn as the last act left it; the menu comes when the window says.
        GameState lastLook = s_;
        lastLook.screen = Screen::Battle;
        presenter_.present(lastLook, net_, w_);
        return battleEndHold_();
    }
    presenter_.present(s_, net_, w_);
}

void Session::computerActs() {
    for (int streak = 0; streak < kComputerStreak; ++streak) {
        if (computerWaiting()) {
            if (waiting_)
                waiting_();
            return;
        }
        const auto m = computerActDue(s_);
        if (!m)
            return;
        carryOut(*m, true);
    }
}

void Session::offerResume(bool offered) {
    s_.resumeOffered = offered;
    present();
}

void Session::goOnWith(const GameState& game) {
    s_ = game;
    s_.resumeOffered = false;
    seedPlayed_ = true;
    presenter_.presentTakenUp(s_, net_, w_);
    computerActs();
    settle();
}

void Session::startAfresh() {
    s_ = GameState{};
    // The next new game plays on no seed of its own, as both machines' games must.
    seedPlayed_ = false;
    presenter_.presentTakenUp(s_, net_, w_);
    tellSettled();
}

void Session::setComputerSeed(std::uint64_t seed) {
    s_.computerSeed = seed;
    if (recorder_ != nullptr)
        recorder_->computerSeed(seed);
}

void Session::drawComputerSeeds(std::function<std::uint64_t()> draw) {
    drawSeed_ = std::move(draw);
    seedPlayed_ = false;
    setComputerSeed(drawSeed_());
}

void Session::play(const Move& m) {
    if (gate_) {
        switch (gate_(m)) {
            case Gate::Carry:
                break;
            case Gate::Taken:
                // Nothing is carried out yet, but what the window says of the game has changed:
                // the move now waits for the other side.
                return tellSettled();
            case Gate::Refused:
                return present();
        }
    }
    playNow(m);
}

void Session::playAgreed(const Move& m, RollSource& rolls) {
    struct Agreed {
        RollSource*& in;
        ~Agreed() { in = nullptr; }
    } agreed{agreedRolls_ = &rolls};
    playNow(m);
}

void Session::playNow(const Move& m) {
    // Each game plays a computer of its own: a new game draws a fresh seed, but for the first,
    // which plays on the seed drawn at the start. A new game refused draws nothing.
    if (m.act == Act::NewGame && offered(s_, m)) {
        s_.resumeOffered = false;  // the game left under way is given up
        if (drawSeed_) {
            if (seedPlayed_)
                setComputerSeed(drawSeed_());
            seedPlayed_ = true;
        }
    }
    // A computer hero's class list is the computer's, which fills it as the classes are saved:
    // the player's selection in it is undone.
    if (m.act == Act::ChooseClass && s_.computerBox[static_cast<size_t>(m.hero.index())])
        return present();
    // The computer selects its heroes' classes as the class choice closes, hero 1's first, so
    // that hero 2's sees it.
    if (m.act == Act::SaveClasses) {
        for (Hero h : kBothHeroes) {
            if (const auto choice = computerClassChoice(s_, h))
                carryOut(*choice, true);
        }
    }
    carryOut(m, false);
    computerActs();
    settle();
}

void Session::settle() {
    if (recorder_ != nullptr)
        recorder_->settle();
    tellSettled();
}

void Session::tellSettled() {
    for (const auto& told : settled_) told();
}

void Session::resumeComputer() {
    computerActs();
    settle();
}

bool Session::computerWaiting() const {
    return pace_ == Pace::Waits && computerBattleTurn(s_);
}

std::optional<Move> Session::computerActWaiting() const {
    if (!computerBattleTurn(s_))
        return std::nullopt;
    return computerActDue(s_);
}

void Session::playComputerAct(const Move& m) {
    carryOut(m, true);
    computerActs();
    settle();
}

void Session::click(Ctl c) {
    const auto m = moveOfClick(c);
    if (!m)
        return;
    if (isBattleAct(*m) && computerBattleTurn(s_))
        return;  // the computer's hero is to act: the battle buttons wait for it
    play(*m);
}

void Session::type(Ctl box, const std::string& text) {
    if (const auto h = heroOfNameBox(box))
        play(Move{Act::Name, *h, 0, text});
}

void Session::check(Ctl box, bool on) {
    if (const auto h = heroOfComputerBox(box))
        play(move(Act::SetComputerBox, *h, on ? 1 : 0));
}

void Session::select(Ctl list, int item) {
    if (list == Ctl::ComputerLevel) {
        play(move(Act::ComputerLevel, item));
    } else if (const auto h = heroOfClassList(list)) {
        play(move(Act::ChooseClass, *h, item));
    }
}

}  // namespace dolmir
