// judge.cpp: the fields each act reads, and the verdict built on the rules' offer and the seats.
#include "moves/judge.h"

#include "moves/apply.h"

namespace dolmir {

namespace {

// Settles whether a seat may make a move, starting with its form: a move must leave every field
// its act does not use at the default. The table below lists the used fields, canonical rebuilds a
// move from them, and judge compares the two before asking travels, ownerOf and offered in that
// order. The state is only read.
struct Reads {
    bool hero = false, n = false, text = false;
};

// An act left to the default reads no field, so it passes judge only with hero one, n 0 and empty
// text.
Reads readsOf(Act act) {
    switch (act) {
        case Act::OpenLink:
        case Act::Gold:
        case Act::ComputerLevel:
        case Act::Buy:
        case Act::Melee:
            return {false, true, false};
        case Act::Name:
            return {true, false, true};
        case Act::ComputerBox:
        case Act::Forfeit:
            return {true, false, false};
        case Act::ChooseClass:
        case Act::Train:
        case Act::ClassSpell:
        case Act::ArtSlot:
        case Act::SetComputerBox:
            return {true, true, false};
        default:
            return {};
    }
}

}  // namespace

Move canonical(const Move& m) {
    const Reads reads = readsOf(m.act);
    Move c{m.act, Hero::one(), 0, {}};
    if (reads.hero)
        c.hero = m.hero;
    if (reads.n)
        c.n = m.n;
    if (reads.text)
        c.text = m.text;
    return c;
}

Verdict judge(const RulesState& s, Seat seat, const Move& m) {
    if (m != canonical(m))
        return Verdict::Malformed;
    // This must precede the owner check: ownerOf answers Host for acts it does not list, so the
    // guest's own Escape would come back as NotYours instead of Local.
    if (!travels(s, m))
        return Verdict::Local;
    // Whose decision it is does not hang on whether the screen offers it now.
    if (ownerOf(s, m) != seat)
        return Verdict::NotYours;
    if (!offered(s, m))
        return Verdict::NotOffered;
    return Verdict::Admitted;
}

const char* verdictName(Verdict v) {
    switch (v) {
        case Verdict::Admitted:
            return "admitted";
        case Verdict::Local:
            return "not a move both games play";
        case Verdict::NotOffered:
            return "not on offer";
        case Verdict::NotYours:
            return "not this seat's decision";
        case Verdict::Malformed:
            return "a field its act does not read";
    }
    return "unknown";
}

}  // namespace dolmir
