// routes.cpp: the click routing as one table, built from the game's own tables.
#include "shell/routes.h"

#include <utility>
#include <vector>

#include "game/artifacts.h"
#include "game/classes.h"
#include "game/game_state.h"

namespace dolmir {

namespace {

// Pairs controls with the moves their clicks make, in one table that is searched both ways:
// moveOfClick() by control, clickOfMove() by the whole move. Both scan from the front and take the
// first match, so a control or move entered twice would answer with its earlier row. The nickname
// boxes and class lists have no rows; their link to a hero comes from small functions, which
// heroWhose() runs backwards.
struct Route {
    Ctl control;
    Move move;
};

std::vector<Route> buildRoutes() {
    std::vector<Route> r = {
        {Ctl::Newgame, move(Act::NewGame)},
        {Ctl::Button2, move(Act::Authors)},
        {Ctl::Button3, move(Act::Tutorial)},
        {Ctl::Button4, move(Act::Versions)},
        {Ctl::Button1, move(Act::Exit)},
        {Ctl::Button5, move(Act::Back)},
        {Ctl::Nazad, move(Act::TutorialPrev)},
        {Ctl::Dalse, move(Act::TutorialNext)},
        {Ctl::StaticText1, move(Act::OpenLink, static_cast<int>(Link::Download))},
        {Ctl::StaticText2, move(Act::OpenLink, static_cast<int>(Link::Mail))},
        {Ctl::gold200, move(Act::Gold, 200)},
        {Ctl::gold300, move(Act::Gold, 300)},
        {Ctl::gold500, move(Act::Gold, 500)},
        {Ctl::Computer1, move(Act::ComputerBox, Hero::one())},
        {Ctl::Computer2, move(Act::ComputerBox, Hero::two())},
        {Ctl::Savenames, move(Act::SaveNames)},
        {Ctl::Saveclases, move(Act::SaveClasses)},
        {Ctl::KonecProkachka, move(Act::TrainingDone)},
        {Ctl::KonecShop1, move(Act::ShopDone)},
    };
    // Each hero's three training buttons, in the order Sila, Konc, Lovk.
    for (Hero h : kBothHeroes) {
        const Ctl first = h == Hero::one() ? Ctl::SilaProkachka1 : Ctl::SilaProkachka2;
        // Relies on the three buttons following one another in Ctl; the move carries p from 0,
        // unlike the slots and spells below, which count from 1.
        for (int p = 0; p < 3; ++p) r.push_back({nth(first, p), move(Act::Train, h, p)});
    }
    // The artifact number starts at 1 and the button offset at 0, so n = 5 pairs Art5 with Buy 5.
    for (int n = 1; n <= kArtifactCount; ++n) r.push_back({nth(Ctl::Art1, n - 1), move(Act::Buy, n)});
    for (int z = 0; z < kZones; ++z) r.push_back({nth(Ctl::Golova, z), move(Act::Melee, z)});
    // A1..A6 and B1..B6 are the slots, A7, A8, B7 and B8 the class spells.
    for (Hero h : kBothHeroes) {
        const Ctl first = h == Hero::one() ? Ctl::A1 : Ctl::B1;
        for (int slot = 1; slot <= kSlots; ++slot)
            r.push_back({nth(first, slot - 1), move(Act::ArtSlot, h, slot)});
        // The spell buttons come right after six slot buttons: spell 1 is offset 6, A7, and spell
        // 2 is offset 7, A8. The 5 is tied to that layout and does not follow kSlots.
        for (int spell = 1; spell <= kClassSpells; ++spell)
            r.push_back({nth(first, 5 + spell), move(Act::ClassSpell, h, spell)});
    }
    return r;
}

const std::vector<Route>& routes() {
    // Built on the first call and kept unchanged, so later lookups only scan it.
    static const std::vector<Route> table = buildRoutes();
    return table;
}

}  // namespace

std::optional<Move> moveOfClick(Ctl c) {
    for (const Route& r : routes()) {
        if (r.control == c)
            return r.move;
    }
    return std::nullopt;
}

std::optional<Ctl> clickOfMove(const Move& m) {
    for (const Route& r : routes()) {
        // The argument and hero count as well as the act: a Gold move with an amount other than
        // 200, 300 or 500 finds no control.
        if (r.move == m)
            return r.control;
    }
    return std::nullopt;
}

Ctl nameBox(Hero h) {
    return h == Hero::one() ? Ctl::EditName1 : Ctl::EditName2;
}

Ctl computerBox(Hero h) {
    return h == Hero::one() ? Ctl::Computer1 : Ctl::Computer2;
}

Ctl classList(Hero h) {
    return h == Hero::one() ? Ctl::ChooseHero1 : Ctl::ChooseHero2;
}

namespace {
// The hero whose control of a kind (its nickname box, its computer box, its class list) `c` is.
std::optional<Hero> heroWhose(Ctl c, Ctl (*controlOf)(Hero)) {
    // Asking the forward function for each hero keeps both directions in agreement: a control
    // changed in nameBox() is picked up by heroOfNameBox() with no second list to edit.
    for (Hero h : kBothHeroes) {
        if (controlOf(h) == c)
            return h;
    }
    return std::nullopt;
}
}  // namespace

std::optional<Hero> heroOfNameBox(Ctl c) {
    return heroWhose(c, nameBox);
}

std::optional<Hero> heroOfComputerBox(Ctl c) {
    return heroWhose(c, computerBox);
}

std::optional<Hero> heroOfClassList(Ctl c) {
    return heroWhose(c, classList);
}

}  // namespace dolmir
