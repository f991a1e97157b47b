// think_rolls.h: the computer's own rolls, seeded from the state it thinks about, so that its
// choice is the same whenever the state is; the game's roll source is never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/rules_state.h"
#include "game/rolls.h"

namespace dolmir {

class ThinkRolls : public RollSource {
  public:
    explicit ThinkRolls(std::uint64_t seed) : x_(seed) {}
    void reseedFromClock() override {}  // thinking never looks at the clock
    int roll() override { return below(101); }

    std::uint64_t next() {
        // splitmix64: small, fast, and good enough for play-outs and picks.
        std::uint64_t z = (x_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A whole number 0..n-1.
    int below(int n) {
        return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }

  private:
    std::uint64_t x_;
};

// An index drawn by the weights, which need not add up to 1; 0 when none has weight.
std::size_t drawWeighted(std::span<const double> weights, ThinkRolls& rolls);

// Mixes numbers into a seed, in order.
class SeedMixer {
  public:
    SeedMixer& add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001b3ULL;
        h_ ^= h_ >> 29;
        return *this;
    }
    SeedMixer& add(const std::string& text);
    std::uint64_t seed() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// A seed from what every action changes and from the players' names: the same state gives the
// same seed.
std::uint64_t stateSeed(const RulesState& s);
// A seed that stays the same through one game's set-up (the players' names and classes, and the
// computer's seed in force), so a build chosen at random is followed to its end.
std::uint64_t gameSeed(const RulesState& s, Hero h);

}  // namespace dolmir
