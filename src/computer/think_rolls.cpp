// think_rolls.cpp: seeds for the computer's own rolls, from the state.
#include "computer/think_rolls.h"

namespace dolmir {

SeedMixer& SeedMixer::add(const std::string& text) {
    add(text.size());
    for (unsigned char c : text) add(c);
    return *this;
}

namespace {
void addHero(SeedMixer& m, const chel& h) {
    for (int v : {h.HP, h.MP, h.lastSpell, h.dengi, h.artCount, h.Clas, h.Sila, h.Konc, h.Lovk})
        m.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    for (int a : h.Art) m.add(static_cast<std::uint64_t>(a));
}
}  // namespace

std::uint64_t stateSeed(const GameState& s) {
    SeedMixer m;
    addHero(m, s.p1);
    addHero(m, s.p2);
    m.add(static_cast<std::uint64_t>(s.hod)).add(static_cast<std::uint64_t>(s.screen));
    m.add(static_cast<std::uint64_t>(s.ochki1)).add(static_cast<std::uint64_t>(s.ochki2));
    m.add(s.p1.Name).add(s.p2.Name);
    return m.seed();
}

std::uint64_t gameSeed(const GameState& s, Hero h) {
    SeedMixer m;
    m.add(s.p1.Name).add(s.p2.Name);
    m.add(static_cast<std::uint64_t>(s.p1.Clas)).add(static_cast<std::uint64_t>(s.p2.Clas));
    m.add(static_cast<std::uint64_t>(h.number()));
    return m.seed();
}

}  // namespace dolmir
