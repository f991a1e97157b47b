// duel_setup.cpp: setting games nobody watches up to their battle.
#include "computer/duel_setup.h"

#include "computer/turns.h"
#include "creation/training.h"
#include "moves/apply.h"

namespace dolmir {

namespace {

std::string hex(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    char out[12];
    for (char& c : out) {
        c = digits[v & 15];
        v >>= 4;
    }
    return std::string(out, sizeof out);
}

void shop(RulesState& s, Hero h, const Builder& b, RollSource& rolls, ThinkRolls& picks) {
    if (b.build) {
        for (int n : b.build->arts) apply(s, move(Act::Buy, n), rolls);
        apply(s, move(Act::ShopDone), rolls);
        return;
    }
    // Six purchases and "Готово" at most. The random player draws from the game's own picks
    // rather than seeding them from the state at each purchase.
    for (int i = 0; i < kMostShopActs && s.screen == Screen::Shop && s.shopper() == h; ++i) {
        if (b.player == Player::Random) {
            apply(s, randomPurchase(s, picks), rolls);
        } else {
            apply(s, *decide(s, h, b.player), rolls);
        }
    }
}

bool isLevel(Player p) {
    return p == Player::Novice || p == Player::Fighter || p == Player::Master;
}

}  // namespace

void trainBySplit(RulesState& s, Hero h, const Split& split) {
    // The training screen takes the points; as apply would carry them out, one at a time.
    if (s.closed || s.screen != Screen::Training)
        return;
    const Split done = trainedSoFar(s.hero(h));
    const int want[3] = {split.Sila - done.Sila, split.Konc - done.Konc, split.Lovk - done.Lovk};
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < want[p] && s.ochkiOf(h) > 0; ++i)
            Train(s, h, static_cast<Primary>(p), untold());
    }
}

void setUpGame(RulesState& s, int gold, int class1, int class2, const Builder& hero1,
               const Builder& hero2, std::uint64_t salt, RollSource& rolls,
               std::array<Split, 2>* trained) {
    // A level's hero without a build of its own is the computer's, and takes the computer's
    // turns as the window gives them; the other players sit where a person would.
    ComputerSeats seats;
    const auto builder = [&](Hero h) -> const Builder& { return h == Hero::one() ? hero1 : hero2; };
    for (Hero h : kBothHeroes) {
        const Builder& b = builder(h);
        if (isLevel(b.player) && !b.build)
            seats[static_cast<size_t>(h.index())] = b.player;
    }
    s.editName = {hex(salt), hex(salt >> 16 ^ 0x5bd1e995)};
    apply(s, move(Act::NewGame), rolls);
    apply(s, move(Act::Gold, gold), rolls);
    apply(s, move(Act::SaveNames), rolls);
    // A computer hero's list is the computer's: the class the match gives it goes unselected,
    // as a person cannot select one there.
    for (Hero h : kBothHeroes) {
        if (!seats[static_cast<size_t>(h.index())])
            apply(s, move(Act::ChooseClass, h, (h == Hero::one() ? class1 : class2) - 1), rolls);
    }
    for (Hero h : kBothHeroes) {
        if (const auto choice = computerClassChoice(s, h, seats))
            apply(s, *choice, rolls);
    }
    apply(s, move(Act::SaveClasses), rolls);
    // The persons train first, then the computer's heroes as their turns come; each split at
    // once rather than point by point: the same points in the same order.
    const auto train = [&](Hero h) {
        const Builder& b = builder(h);
        trainBySplit(s, h, b.build ? b.build->split : plannedSplit(s, h, b.player));
        while (s.ochkiOf(h) > 0) apply(s, *decide(s, h, b.player), rolls);
    };
    for (Hero h : kBothHeroes) {
        if (!seats[static_cast<size_t>(h.index())])
            train(h);
    }
    for (int computers = 0; computers < 2; ++computers) {
        const auto due = computerActDue(s, seats);
        if (!due || due->act != Act::Train)
            break;
        train(due->hero);
    }
    if (trained != nullptr)
        *trained = {trainedSoFar(s.p1), trainedSoFar(s.p2)};
    apply(s, move(Act::TrainingDone), rolls);
    ThinkRolls picks(salt ^ 0xbb67ae8584caa73bULL);
    shop(s, Hero::one(), hero1, rolls, picks);
    shop(s, Hero::two(), hero2, rolls, picks);
}

}  // namespace dolmir
