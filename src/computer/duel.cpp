// duel.cpp: thinking copies and battles played out on them.
#include "computer/duel.h"

#include <optional>

#include "battle/battle_end.h"
#include "computer/battle_play.h"
#include "computer/random_battle.h"

namespace dolmir {

namespace {
void copyHeroNumbers(chel& c, const chel& h) {
    c.dengi = h.dengi;
    c.Clas = h.Clas;
    c.Art = h.Art;
    c.lastSpell = h.lastSpell;
    c.artCount = h.artCount;
    c.Sila = h.Sila;
    c.Lovk = h.Lovk;
    c.Konc = h.Konc;
    c.HP = h.HP;
    c.MP = h.MP;
    c.HPreg = h.HPreg;
    c.Mpreg = h.Mpreg;
    c.Toch = h.Toch;
    c.Uclon = h.Uclon;
    c.ispart = h.ispart;
    c.Atak = h.Atak;
    c.Bron = h.Bron;
}
}  // namespace

void copyNumbers(GameState& t, const GameState& s) {
    copyHeroNumbers(t.p1, s.p1);
    copyHeroNumbers(t.p2, s.p2);
    t.ochki1 = s.ochki1;
    t.ochki2 = s.ochki2;
    t.shopHero = s.shopHero;
    t.hod = s.hod;
    t.uron = s.uron;
    t.stranica = s.stranica;
    for (int z = 0; z < kZones; ++z) {
        for (int a = 0; a < 2; ++a) t.zoneChance[z][a] = s.zoneChance[z][a];
    }
    t.screen = s.screen;
    t.stage = s.stage;
    t.closed = s.closed;
    t.classChoice = s.classChoice;
    t.tutorialTurned = s.tutorialTurned;
    t.tiersOpen = s.tiersOpen;
    t.winnerShown = s.winnerShown;
    t.fullHP = s.fullHP;
    t.fullMP = s.fullMP;
    t.linksOpened = s.linksOpened;
    t.lastLink = s.lastLink;
    t.computerBox = s.computerBox;
    t.levelChoice = s.levelChoice;
    t.computer = s.computer;
    t.computerLevel = s.computerLevel;
    t.quiet = s.quiet;
}

GameState thinkingCopy(const GameState& s) {
    GameState t;
    t.editName = {};
    t.boughtLine.clear();
    t.log.clear();
    copyNumbers(t, s);
    t.quiet = true;
    return t;
}

Outcome playBattle(GameState& s, Player hero1, Player hero2, RollSource& rolls, int maxActs,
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
