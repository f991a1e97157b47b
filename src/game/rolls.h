// rolls.h: the battle's source of random rolls 0..100, injected so tests can script it.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace dolmir {

class RollSource {
  public:
    virtual ~RollSource() = default;
    // Called at every battle start.
    virtual void reseedFromClock() = 0;
    // A whole number 0..100.
    virtual int roll() = 0;
};

// The game's source: one generator, reseeded from the clock in seconds at each battle start.
class ClockRolls : public RollSource {
  public:
    explicit ClockRolls(std::uint32_t seed = 0) : gen_(seed) {}
    void reseedFromClock() override;
    void reseed(std::uint32_t seed) { gen_.seed(seed); }
    int roll() override { return static_cast<int>(gen_() % 101u); }

  private:
    std::mt19937 gen_;
};

// Hands out queued rolls first, then falls back to its own generator; the queue survives
// a battle start.
class ScriptedRolls : public RollSource {
  public:
    explicit ScriptedRolls(std::uint32_t seed = 0) : own_(seed) {}
    void queue(int r) { queued_.push_back(r); }
    std::size_t pending() const { return queued_.size(); }
    // Rolls drawn from its own generator, none being queued: a script that gave too few.
    std::size_t unscripted() const { return unscripted_; }
    void reseedFromClock() override { own_.reseedFromClock(); }
    int roll() override;

  private:
    std::deque<int> queued_;
    ClockRolls own_;
    std::size_t unscripted_ = 0;
};

// Passes another source's rolls on and keeps each one drawn, so a record can write them down.
class TappedRolls : public RollSource {
  public:
    explicit TappedRolls(RollSource& from) : from_(from) {}
    void reseedFromClock() override { from_.reseedFromClock(); }
    int roll() override {
        const int r = from_.roll();
        drawn.push_back(r);
        return r;
    }

    std::vector<int> drawn;

  private:
    RollSource& from_;
};

}  // namespace dolmir
