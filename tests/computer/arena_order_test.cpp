// arena_order_test.cpp: the arena's games are set up as the window sets them up: the computer's
// class choice, the order of training and the shops give the same heroes.
#include <gtest/gtest.h>

#include "computer/duel_setup.h"
#include "computer/players.h"
#include "shell/memory_window.h"
#include "shell/session.h"
#include "support/seeded_rolls.h"

namespace dolmir {
namespace {

struct Pairing {
    Player level;      // the computer's
    int computerHero;  // 1 or 2
    int personClass;   // the class the person selects, 1..7
    int gold;
};

// A hero as a failure shows it: its name, class, characteristics and artifacts.
std::string describe(const chel& h) {
    std::string out = "'" + h.Name + "' class " + std::to_string(h.Clas) + ", " +
                      std::to_string(h.Sila) + "/" + std::to_string(h.Konc) + "/" +
                      std::to_string(h.Lovk) + ", artifacts";
    for (int a : h.Art) out += " " + std::to_string(a);
    for (int v : {h.dengi, h.lastSpell, h.artCount, h.HP, h.MP, h.HPreg, h.Mpreg, h.Toch, h.Uclon,
                  h.ispart, h.Atak, h.Bron})
        out += " " + std::to_string(v);
    return out;
}

// The window's game: a person who builds as greedy does selects its class and trains and shops
// move by move; the computer plays the other hero at the level, by the session's own turns.
RulesState windowGame(const Pairing& p, const RulesState& arena) {
    SeededRolls rolls(7);
    MemoryWindow w;
    Session session(w, rolls);
    // The heroes are compared as the battle opens, before the computer's first action.
    session.setPace(Pace::Waits);
    const Hero computer = Hero::of(p.computerHero), person = computer.other();
    session.play(move(Act::NewGame));
    session.play(move(Act::Gold, p.gold));
    // The arena's names: the computer's draws are seeded from them.
    for (Hero h : kBothHeroes) session.play(Move{Act::Name, h, 0, arena.hero(h).Name});
    session.play(move(Act::ComputerBox, computer));
    session.play(move(Act::ComputerLevel, p.level == Player::Novice   ? 0
                                          : p.level == Player::Master ? 2
                                                                      : 1));
    session.play(move(Act::SaveNames));
    session.play(move(Act::ChooseClass, person, p.personClass - 1));
    session.play(move(Act::SaveClasses));
    const auto& s = session.state();
    while (s.screen == Screen::Training && s.ochkiOf(person) > 0)
        session.play(*decide(s, person, Player::Greedy));
    session.play(move(Act::TrainingDone));
    for (int i = 0; i < 2 * kMostShopActs && s.screen == Screen::Shop; ++i) {
        if (s.shopper() != person)
            break;
        session.play(*decide(s, person, Player::Greedy));
    }
    return s;
}

TEST(ArenaOrder, TheArenaBuildsTheHeroesTheWindowBuilds) {
    std::vector<Pairing> table;
    for (Player level : {Player::Master, Player::Fighter, Player::Novice}) {
        for (int seat : {1, 2}) {
            for (int gold : {200, 300, 500}) {
                for (int clas : {1, 3, 6}) table.push_back({level, seat, clas, gold});
            }
        }
    }
    int computerClassesSeen = 0;
    for (const Pairing& p : table) {
        SCOPED_TRACE(std::string(playerName(p.level)) + " as hero " +
                     std::to_string(p.computerHero) + " against class " +
                     std::to_string(p.personClass) + ", gold " + std::to_string(p.gold));
        const Builder computer{p.level, {}}, person{Player::Greedy, {}};
        const bool first = p.computerHero == 1;
        RulesState arena;
        SeededRolls rolls(7);
        // The class the arena gives the computer's hero is only its list's selection.
        setUpGame(arena, p.gold, first ? 7 : p.personClass, first ? p.personClass : 7,
                  first ? computer : person, first ? person : computer,
                  static_cast<std::uint64_t>(p.gold * 31 + p.personClass), rolls);
        ASSERT_EQ(arena.screen, Screen::Battle);
        const RulesState window = windowGame(p, arena);
        ASSERT_EQ(window.screen, Screen::Battle);
        EXPECT_TRUE(arena.p1 == window.p1) << describe(arena.p1) << " / " << describe(window.p1);
        EXPECT_TRUE(arena.p2 == window.p2) << describe(arena.p2) << " / " << describe(window.p2);
        EXPECT_EQ(arena.hero(Hero::of(p.computerHero)).Clas,
                  window.hero(Hero::of(p.computerHero)).Clas);
        computerClassesSeen |= 1 << arena.hero(Hero::of(p.computerHero)).Clas;
    }
    // The computer chose its classes: not all the one its list was given.
    EXPECT_NE(computerClassesSeen, 1 << 7);
}

}  // namespace
}  // namespace dolmir
