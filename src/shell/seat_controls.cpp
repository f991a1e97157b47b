// seat_controls.cpp: the controls of each seat, read from the moves they make.
#include "shell/seat_controls.h"

#include "moves/apply.h"
#include "moves/judge.h"
#include "shell/routes.h"

namespace dolmir {

namespace {

// The hero a battle button of one hero's column belongs to (A1..A8, B1..B8).
std::optional<Hero> heroOfActionButton(Ctl c) {
    if (index(c) >= index(Ctl::A1) && index(c) <= index(Ctl::A8))
        return Hero::one();
    if (index(c) >= index(Ctl::B1) && index(c) <= index(Ctl::B8))
        return Hero::two();
    return std::nullopt;
}

}  // namespace

bool seatMayUse(const GameState& s, const NetView& net, Ctl c) {
    if (!playsOverNetwork(net))
        return true;
    const Seat mine = netSeat(net);
    if (heroOfComputerBox(c) || c == Ctl::ComputerLevel)
        return false;
    std::optional<Move> m;
    if (const auto h = heroOfNameBox(c)) {
        m = Move{Act::Name, *h, 0, {}};
    } else if (const auto h = heroOfClassList(c)) {
        m = move(Act::ChooseClass, *h, 0);
    } else {
        m = moveOfClick(c);
    }
    if (!m)
        return true;
    const Verdict v = judge(s, mine, *m);
    if (v == Verdict::Local)
        return true;
    if (net.choice)
        return false;
    if (const auto h = heroOfActionButton(c); h && seatOf(*h) != mine)
        return false;
    // A control of this seat's decision stays usable when its move is not on offer: a click
    // that does nothing is the same on one machine or two.
    return v != Verdict::NotYours;
}

std::string waitLine(const RulesState& s, Seat seat, bool waiting) {
    if (waiting)
        return "Ждём соперника";
    bool mine = false, theirs = false;
    // Each player types their own nickname while the host holds the screen's button.
    if (s.screen == Screen::Nicknames)
        mine = theirs = true;
    for (const Move& m : legalMoves(s)) {
        if (!travels(s, m))
            continue;
        (ownerOf(s, m) == seat ? mine : theirs) = true;
    }
    if (mine && theirs)
        return seat == Seat::Host ? "Ваш ход; соперник тоже выбирает"
                                  : "Ваш ход; дальше игру ведёт соперник";
    if (mine)
        return "Ваш ход";
    if (theirs)
        return "Ход соперника";
    return "Ждём соперника";
}

}  // namespace dolmir
