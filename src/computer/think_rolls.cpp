// think_rolls.cpp: seeds for the computer's own rolls, from the state.
#include "computer/think_rolls.h"

#include <algorithm>
#include <cstring>

namespace dolmir {

SeedMixer& SeedMixer::add(const std::string& text) {
    add(text.size());
    // Eight bytes at a time.
    for (size_t i = 0; i < text.size(); i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, text.data() + i, std::min<size_t>(8, text.size() - i));
        add(v);
    }
    return *this;
}

namespace {
std::uint64_t word(int v) {
    return static_cast<std::uint32_t>(v);
}

// A name's length and first bytes: enough to tell one game's players from another's.
std::uint64_t nameSalt(const std::string& name) {
    std::uint64_t v = 0;
    std::memcpy(&v, name.data(), std::min<size_t>(8, name.size()));
    return v ^ name.size() << 56;
}
}  // namespace

std::uint64_t stateSeed(const RulesState& s) {
    // What changes from one action to the next, the shop's purchases, and who plays: cheap to
    // mix, as the random player asks for it on every action.
    SeedMixer m;
    m.add(word(s.p1.HP) << 32 | word(s.p2.HP));
    m.add(word(s.p1.MP) << 32 | word(s.p2.MP));
    m.add(word(s.p1.lastSpell) << 40 | word(s.p2.lastSpell) << 32 | word(s.hod) << 8 |
          word(static_cast<int>(s.screen)));
    m.add(word(s.p1.dengi) << 32 | word(s.p2.dengi));
    m.add(word(s.p1.artCount) << 48 | word(s.p2.artCount) << 32 | word(s.ochki1) << 16 |
          word(s.ochki2));
    m.add(nameSalt(s.p1.Name)).add(nameSalt(s.p2.Name));
    return m.seed();
}

std::size_t drawWeighted(std::span<const double> weights, ThinkRolls& rolls) {
    constexpr int kSteps = 1 << 20;
    double total = 0;
    for (double w : weights) total += w;
    double at = rolls.below(kSteps) * total / kSteps;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        at -= weights[i];
        if (at < 0)
            return i;
    }
    // Rounding left a sliver past the last weight: the last that has one.
    for (std::size_t i = weights.size(); i > 1; --i) {
        if (weights[i - 1] > 0)
            return i - 1;
    }
    return 0;
}

std::uint64_t gameSeed(const RulesState& s, Hero h) {
    SeedMixer m;
    m.add(s.p1.Name).add(s.p2.Name);
    m.add(static_cast<std::uint64_t>(s.p1.Clas)).add(static_cast<std::uint64_t>(s.p2.Clas));
    m.add(static_cast<std::uint64_t>(h.number()));
    // Mixed in last and only when there is one, so that the records made before there was one
    // still play the same computer.
    if (s.computerSeed)
        m.add(*s.computerSeed);
    return m.seed();
}

}  // namespace dolmir
