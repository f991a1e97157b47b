// duel.cpp: battles played out in the computer's head.
#include "computer/duel.h"

#include <optional>

#include "battle/battle_end.h"
#include "computer/battle_play.h"
#include "computer/random_battle.h"

namespace dolmir {

Outcome playBattle(RulesState& s, Player hero1, Player hero2, RollSource& rolls, int maxActs,
                   long* acts, ThinkRolls* picks) {
    // The random player's spell buttons, listed once for the whole battle.
    std::optional<RandomBattlePlayer> random;
    if (picks != nullptr && (hero1 == Player::Random || hero2 == Player::Random))
        random.emplace(s);
    int act = 0;
    if (random && hero1 == Player::Random && hero2 == Player::Random) {
        // Both at random: nobody else to ask.
        for (; act < maxActs && s.screen == Screen::Battle; ++act) random->act(s, *picks, rolls);
    }
    for (; act < maxActs && s.screen == Screen::Battle; ++act) {
        const Player p = s.turn() == Hero::one() ? hero1 : hero2;
        if (p == Player::Random && random) {
            random->act(s, *picks, rolls);
        } else {
            apply(s, battleAct(s, p), rolls);
        }
    }
    if (acts)
        *acts += act;
    if (s.screen == Screen::Battle)
        return Outcome::Draw;
    return BattleWinner(s) == Hero::one() ? Outcome::HeroOneWins : Outcome::HeroTwoWins;
}

}  // namespace dolmir
