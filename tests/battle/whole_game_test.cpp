// whole_game_test.cpp: games played from the main menu through the shop and a battle to the
// winner message, twice in one run.
#include <gtest/gtest.h>

#include <string>

#include "shell/layout.h"
#include "support/play.h"

namespace dolmir::testing {
namespace {

const std::string kWon = " выиграл! Поздравляем его со славной победой!";

// Hero 1 strikes the head with its best roll, hero 2 always misses the legs, until one falls.
void fightToTheEnd(Fixture& f) {
    for (int i = 0; i < 200 && !f.w.visible(Ctl::Label5); ++i) {
        f.queueRolls({0, 100});
        f.click(Ctl::Golova);
        if (f.w.visible(Ctl::Label5))
            break;
        f.queueRolls({100});
        f.click(Ctl::Nogi);
    }
}

TEST(WholeGame, TwoGamesWithSpellsToTheirWinners) {
    Fixture f;
    playToShop(f, {.clas = 1, .name = "Anna"}, {.clas = 7, .name = "Boris"});
    f.click(Ctl::Art6);
    f.click(Ctl::KonecShop1);
    f.click(Ctl::KonecShop1);
    ASSERT_TRUE(f.w.visible(Ctl::Golova));
    EXPECT_EQ(f.w.caption(Ctl::hodit),
              "Ходит "
              "Anna");
    EXPECT_EQ(f.w.caption(Ctl::A1), "Шлем здоровья");

    const std::string initialLog = f.w.caption(Ctl::Memo1);
    f.click(Ctl::A1);  // water jet
    EXPECT_EQ(f.s.hod, 2);
    f.click(Ctl::B7);  // exchange of lives
    EXPECT_EQ(f.s.hod, 1);
    f.click(Ctl::A1);  // refused: the same slot twice in a row
    EXPECT_EQ(f.s.hod, 1);
    f.click(Ctl::A7);  // fire ball
    EXPECT_EQ(f.s.hod, 2);
    f.queueRolls({100});
    f.click(Ctl::Nogi);
    fightToTheEnd(f);

    EXPECT_EQ(f.w.caption(Ctl::Label5), "Anna" + kWon);
    EXPECT_EQ(f.s.p2.HP, 0);
    EXPECT_TRUE(f.w.visible(Ctl::Newgame));
    EXPECT_FALSE(f.w.visible(Ctl::Memo1));
    const std::string firstLog = f.w.caption(Ctl::Memo1);
    EXPECT_EQ(firstLog.substr(0, initialLog.size()), initialLog);
    EXPECT_NE(firstLog.find(" сотворил магию \"Струя воды\" и нанес "), std::string::npos);
    EXPECT_NE(firstLog.find(" сотворил магию \"Обмен жизнями\" и нанес "), std::string::npos);
    EXPECT_NE(firstLog.find(" сотворил магию \"Огненный шар\" и нанес "), std::string::npos);

    // The second game starts with empty slots and writes after the first battle's log.
    playToShop(f, {.clas = 2, .name = "Anna"}, {.clas = 2, .name = "Boris"});
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
    f.click(Ctl::KonecShop1);
    f.click(Ctl::KonecShop1);
    EXPECT_EQ(f.w.caption(Ctl::A1), layoutRow(Ctl::A1).text);
    EXPECT_EQ(f.w.caption(Ctl::A7), "Комбо атака ");
    EXPECT_EQ(f.w.caption(Ctl::Memo1), firstLog);
    fightToTheEnd(f);
    EXPECT_EQ(f.w.caption(Ctl::Label5), "Anna" + kWon);
    EXPECT_EQ(f.w.caption(Ctl::Memo1).substr(0, firstLog.size()), firstLog);
    EXPECT_GT(f.w.caption(Ctl::Memo1).size(), firstLog.size());
}

}  // namespace
}  // namespace dolmir::testing
