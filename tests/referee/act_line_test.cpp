// act_line_test.cpp: acts to record lines and back, and the lines no player may send.
#include "referee/act_line.h"

#include <gtest/gtest.h>

#include "game/move.h"

namespace dolmir {
namespace {

TEST(ActLine, EveryKindOfActComesBackFromItsLine) {
    const Move moves[] = {
        move(Act::NewGame),
        move(Act::Gold, 200),
        Move{Act::Name, Hero::two(), 0, "Борис с пробелом"},
        Move{Act::ChooseClass, Hero::one(), 5, {}},
        move(Act::Train, Hero::two(), static_cast<int>(Primary::Lovk)),
        move(Act::Melee, 4),
        move(Act::ShopDone),
    };
    for (const Move& m : moves) {
        const std::string line = actLine(m);
        ASSERT_FALSE(line.empty());
        const auto back = parseAct(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(actLine(*back), line);
    }
    EXPECT_EQ(actLine(Move{Act::Name, Hero::one(), 0, "Anna"}), "type EditName1 Anna");
}

TEST(ActLine, RefusesWhatIsNoPlayersAct) {
    const char* lines[] = {
        "rolls 1 2 3",
        "click",
        "click NoSuchButton",
        "click EditName1",     // a box, which no click makes a move of
        "select EditName1 2",  // not a class list
        "select ChooseHero1 x",
        "type Savenames Anna",        // not a nickname box
        "type EditName1 A\nrolls 5",  // a second line
        "type EditName1 A\tB",
        "check Computer1 1",  // each machine's own
        "close",
        "key Esc",
    };
    for (const char* l : lines) EXPECT_FALSE(parseAct(l)) << l;
    EXPECT_FALSE(parseAct("type EditName1 " + std::string(kMaxActLine, 'a')));
}

// The nickname box takes 32,767 UTF-16 units: a character outside the Basic Multilingual Plane
// is two of them, one of Cyrillic one, though each is more bytes than that.
TEST(ActLine, RefusesANameLongerThanTheNicknameBoxTakes) {
    const auto times = [](const std::string& ch, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += ch;
        return s;
    };
    const struct {
        std::string name;
        bool taken;
    } cases[] = {
        {times("a", kEditMaxLength), true},           {times("a", kEditMaxLength + 1), false},
        {times("ё", kEditMaxLength), true},           {times("ё", kEditMaxLength + 1), false},
        {times("😀", kEditMaxLength / 2) + "a", true}, {times("😀", kEditMaxLength / 2 + 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseAct("type EditName2 " + c.name).has_value(), c.taken)
            << c.name.size() << " bytes";
    }
}

}  // namespace
}  // namespace dolmir
