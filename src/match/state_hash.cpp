// state_hash.cpp: FNV-1a over the state's dump and the fields the dump leaves out.
#include "match/state_hash.h"

#include <string>

#include "game/state_dump.h"

namespace dolmir {

namespace {

class Fnv {
  public:
    void add(const std::string& text) {
        for (unsigned char c : text) h_ = (h_ ^ c) * 0x100000001b3ULL;
        h_ = (h_ ^ 0xff) * 0x100000001b3ULL;  // the end of a field
    }
    void add(long long v) { add(std::to_string(v)); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t stateHash(const GameState& s) {
    GameState shared = s;
    // Each machine's own: they need not agree.
    shared.computerBox = {false, false};
    shared.levelChoice = kFirstLevel;
    shared.computer = {false, false};
    shared.computerLevel = kFirstLevel;
    Fnv h;
    h.add(dumpState(shared));
    h.add(static_cast<long long>(s.screen));
    h.add(static_cast<long long>(s.stage));
    for (int i = 0; i < 2; ++i) {
        h.add(s.editName[static_cast<size_t>(i)]);
        h.add(s.classChoice[static_cast<size_t>(i)]);
        h.add(s.fullHP[static_cast<size_t>(i)]);
        h.add(s.fullMP[static_cast<size_t>(i)]);
    }
    h.add(s.tiersOpen);
    h.add(s.winnerShown ? 1 : 0);
    h.add(s.turnLine);
    h.add(s.winnerLine);
    h.add(s.boughtLine);
    // The log's length stands for the log: it only grows, and hashing it whole after every act
    // would cost as much as the log.
    h.add(static_cast<long long>(s.log.size()));
    return h.value();
}

}  // namespace dolmir
