// seats.cpp: the owner of each move, by the screen it is made on.
#include "moves/seats.h"

namespace dolmir {

// Sorts moves by seat and by screen, from the state alone. A move's owner comes from the hero it
// names, the shopper or the hero on turn, while travels ties each shared act to the one screen it
// belongs to. Neither checks that the move is legal; judge adds that.
Seat ownerOf(const RulesState& s, const Move& m) {
    switch (m.act) {
        case Act::Name:
        case Act::ChooseClass:
        case Act::Train:
            return seatOf(m.hero);
        case Act::Buy:
        case Act::ShopDone:
            return seatOf(s.shopper());
        case Act::Melee:
        case Act::ClassSpell:
        case Act::ArtSlot:
            return seatOf(s.turn());
        // Acts that never travel land here too, so Host means something only after travels has
        // returned true.
        default:
            return Seat::Host;
    }
}

bool travels(const RulesState& s, const Move& m) {
    if (s.closed)
        return false;
    switch (m.act) {
        case Act::NewGame:
            return s.screen == Screen::MainMenu;
        case Act::Gold:
            return s.screen == Screen::Gold;
        case Act::Name:
            return s.screen == Screen::Nicknames;
        case Act::SaveNames:
            return s.screen == Screen::Nicknames;
        case Act::ChooseClass:
        case Act::SaveClasses:
            return s.screen == Screen::Classes;
        case Act::Train:
        case Act::TrainingDone:
            return s.screen == Screen::Training;
        case Act::Buy:
        case Act::ShopDone:
            return s.screen == Screen::Shop;
        case Act::Melee:
        case Act::ClassSpell:
        case Act::ArtSlot:
            return s.screen == Screen::Battle;
        // An act not listed above stays local: judge answers Local, and DuelLink sends nothing for
        // it.
        default:
            return false;
    }
}

// DuelLink uses this to send battle acts through commit and reveal, and to refuse them as plain
// moves or proposals.
bool drawsRolls(const RulesState& s, const Move& m) {
    return s.screen == Screen::Battle &&
           (m.act == Act::Melee || m.act == Act::ClassSpell || m.act == Act::ArtSlot);
}

}  // namespace dolmir
