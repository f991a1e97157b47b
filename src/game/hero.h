// hero.h: which of the two heroes a rule is about, and the other one.
#pragma once

namespace dolmir {

// Hero 1 or hero 2; every rule that acts for one hero on the other goes through other().
class Hero {
  public:
    static constexpr Hero one() { return Hero(1); }
    static constexpr Hero two() { return Hero(2); }
    // Hero 2 for 2 and hero 1 for anything else, as `hod` and `shopHero` have always been read.
    static constexpr Hero of(int number) { return number == 2 ? two() : one(); }

    constexpr int number() const { return n_; }
    constexpr int index() const { return n_ - 1; }  // 0 or 1, for tables by hero
    constexpr Hero other() const { return Hero(3 - n_); }
    constexpr bool operator==(const Hero&) const = default;

  private:
    constexpr explicit Hero(int n) : n_(n) {}
    int n_;
};

inline constexpr Hero kBothHeroes[] = {Hero::one(), Hero::two()};

}  // namespace dolmir
