// layout_test.cpp: the layout table against what the window starts with.
#include "shell/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/game_state.h"
#include "shell/routes.h"
#include "shell/screens.h"

namespace dolmir {
namespace {

// The id doubles as the row's position, so the row at place i must hold the control whose index is
// i. A table of the wrong length stops the test before the rows are walked, since row-by-row
// failures would then only repeat that one.
TEST(Layout, EveryControlHasOneRowInIdOrderWithItsOwnName) {
    const auto& table = layoutTable();
    ASSERT_EQ(static_cast<int>(table.size()), kControlCount);
    std::set<std::string_view> names;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(index(table[i].id), static_cast<int>(i));
        // insert gives second = false for a name already in the set, so two controls that share a
        // name fail at the later row.
        EXPECT_TRUE(names.insert(controlName(table[i].id)).second);
        Ctl back{};
        // The name has to lead back to the same id. Without a successful lookup, back tells
        // nothing, hence ASSERT before the comparison.
        ASSERT_TRUE(controlByName(controlName(table[i].id), back));
        EXPECT_EQ(back, table[i].id);
    }
    Ctl none{};
    EXPECT_FALSE(controlByName("Button6", none));
    EXPECT_FALSE(controlByName("atakazivot", none));  // names are exact
}

TEST(Layout, OnlyTheMainMenuIsVisibleAtStart) {
    std::set<Ctl> menu(kMainMenu.begin(), kMainMenu.end());
    for (const ControlSpec& row : layoutTable()) {
        // Compared both ways: a menu control that starts hidden fails just as a control outside
        // the menu that starts shown.
        EXPECT_EQ(row.visible, menu.count(row.id) == 1) << controlName(row.id);
    }
}

TEST(Layout, EveryButtonCheckBoxAndLinkMakesAMoveAndNothingElseDoes) {
    for (const ControlSpec& row : layoutTable()) {
        // Taking a game up again plays its record back, and the network screen is the
        // window's own: their buttons are the window's, not moves.
        const bool windowsOwn = std::find(kWindowsOwnButtons.begin(), kWindowsOwnButtons.end(),
                                          row.id) != kWindowsOwnButtons.end();
        const bool clickable =
            (row.kind == Kind::Button || row.kind == Kind::Check || row.kind == Kind::Link) &&
            !windowsOwn;
        // Equality catches both mistakes: a clickable control that yields no move, and a label,
        // memo or window's own button that yields one.
        EXPECT_EQ(moveOfClick(row.id).has_value(), clickable) << controlName(row.id);
    }
}

TEST(Layout, EachMoveHasOneControlAndTheControlMakesIt) {
    for (const ControlSpec& row : layoutTable()) {
        // Rows that make no move are passed over. Two controls making the same move would fail
        // here, because clickOfMove can name only one of them.
        if (const auto m = moveOfClick(row.id)) {
            EXPECT_EQ(clickOfMove(*m), row.id) << controlName(row.id);
        }
    }
}

TEST(Layout, EveryControlStartsInTheClientArea) {
    // Hero 2's action buttons reach one pixel past the right edge (672 + 129), as drawn.
    for (const ControlSpec& row : layoutTable()) {
        EXPECT_GE(row.x, 0);
        EXPECT_GE(row.y, 0);
        // Only the left edge is held below 800; x + w is left free because of the buttons named
        // above, which end at 801. The bottom edge may equal 600: a control at y 560 with height
        // 40 fills rows 560 to 599.
        EXPECT_LT(row.x, 800) << controlName(row.id);
        EXPECT_LE(row.y + row.h, 600) << controlName(row.id);
    }
}

TEST(Layout, MainMenuRowsCarryTheirPlacesAndFonts) {
    const ControlSpec& title = layoutRow(Ctl::Label2);
    EXPECT_EQ(std::string(title.font.family), "Georgia");
    EXPECT_EQ(title.font.px, 96);
    EXPECT_TRUE(title.font.bold && title.font.italic);
    EXPECT_EQ(title.font.color, (Rgb{171, 20, 50}));
    EXPECT_EQ(layoutRow(Ctl::Label3).hint, title.hint);
    // Listed from top to bottom as drawn, so the place in this array gives the height: Newgame at
    // 240, then 296, 352, 408, and Button1 at 464. Reordering the array breaks the y check below.
    const Ctl menu[] = {Ctl::Newgame, Ctl::Button2, Ctl::Button3, Ctl::Button4, Ctl::Button1};
    for (int i = 0; i < 5; ++i) {
        const ControlSpec& b = layoutRow(menu[i]);
        EXPECT_EQ(b.x, 304);
        EXPECT_EQ(b.y, 240 + 56 * i);
        EXPECT_EQ(b.font.color, (Rgb{0, 0, 128}));
    }
    // The 27 leading spaces and the closing line break belong to the text and are compared
    // exactly.
    EXPECT_EQ(layoutRow(Ctl::Memo1).text, std::string(27, ' ') + "История боя\n");
}

// No fixture and no window here: the values come from GameState's own construction, before any
// move could change them.
TEST(GameStateStart, HoldsTheValuesOfAFreshProcess) {
    const GameState s;
    EXPECT_EQ(s.ochki1, 20);
    EXPECT_EQ(s.ochki2, 20);
    EXPECT_EQ(s.hod, 1);
    EXPECT_EQ(s.shopHero, 1);
    EXPECT_EQ(s.stranica, 0);
    EXPECT_EQ(s.uron, 0);
    for (Hero n : kBothHeroes) {
        const chel* h = &s.hero(n);
        EXPECT_EQ(h->Clas, 0);
        EXPECT_EQ(h->HP, 0);
        EXPECT_EQ(h->artCount, 0);
        // An empty std::array initializer gives six zeros, so all the artifact slots must be
        // clear, in step with artCount being 0.
        EXPECT_EQ(h->Art, (std::array<int, 6>{}));
        EXPECT_TRUE(h->Name.empty());
        EXPECT_TRUE(s.heroText(n).AtakText.empty());
    }
    EXPECT_TRUE(s.ClasName1.empty() && s.artCountText.empty() && s.uronText.empty());
}

}  // namespace
}  // namespace dolmir
