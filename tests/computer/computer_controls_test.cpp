// computer_controls_test.cpp: the nicknames screen's "Играет компьютер" boxes and the computer's
// level group: what they show, when, and what the game takes from them.
#include <gtest/gtest.h>

#include "game/state_dump.h"
#include "shell/layout.h"
#include "support/play.h"

namespace dolmir::testing {
namespace {

bool overlap(const ControlSpec& a, const ControlSpec& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ComputerControls, StartUncheckedWithTheLevelHiddenUntilABoxIsChecked) {
    Fixture f;
    startNewGame(f);
    EXPECT_EQ(visibleControls(f), inLayoutOrder({kNicknamesScreen}));
    for (Ctl box : {Ctl::Computer1, Ctl::Computer2}) {
        EXPECT_FALSE(f.w.checked(box));
        EXPECT_EQ(f.w.caption(box), "Играет компьютер");
    }
    EXPECT_EQ(f.w.caption(Ctl::ComputerLevel), "Сила компьютера");
    EXPECT_EQ(f.w.selectedIndex(Ctl::ComputerLevel), 1);  // "Боец"
    EXPECT_EQ(layoutRow(Ctl::ComputerLevel).items,
              (std::vector<std::string>{"Новичок", "Боец", "Мастер"}));

    // Each box alone shows the group; unchecking both hides it again.
    struct Step {
        Ctl click;
        bool box1, box2;
    };
    const Step steps[] = {{Ctl::Computer2, false, true},
                          {Ctl::Computer1, true, true},
                          {Ctl::Computer2, true, false},
                          {Ctl::Computer1, false, false}};
    for (const Step& st : steps) {
        f.click(st.click);
        EXPECT_EQ(f.w.checked(Ctl::Computer1), st.box1);
        EXPECT_EQ(f.w.checked(Ctl::Computer2), st.box2);
        EXPECT_EQ(f.w.visible(Ctl::ComputerLevel), st.box1 || st.box2)
            << "after " << controlName(st.click);
    }
}

TEST(ComputerControls, TheSettingsInForceAreReadWhenTheNamesAreSaved) {
    Fixture f;
    startNewGame(f);
    f.click(Ctl::Computer2);
    f.select(Ctl::ComputerLevel, 2);
    // Nothing is in force before "Запомнить имена".
    EXPECT_FALSE(f.s.computer[1]);
    EXPECT_EQ(f.s.computerLevel, 1);
    f.click(Ctl::Savenames);
    EXPECT_EQ(f.s.computer, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(f.s.computerLevel, 2);
    EXPECT_TRUE(dumpState(f.s).ends_with("\ncomputer1=0\ncomputer2=1\ncomputerLevel=2\n"));
    // The group is a radio group like any other: selected while hidden, it changes what it
    // holds, not what is in force.
    f.select(Ctl::ComputerLevel, 0);
    EXPECT_EQ(f.s.computerLevel, 2);
    EXPECT_EQ(f.s.levelChoice, 0);
}

TEST(ComputerControls, BoxesAndLevelAreKeptForTheNextGame) {
    Fixture f;
    startNewGame(f);
    f.click(Ctl::Computer1);
    f.select(Ctl::ComputerLevel, 0);
    f.click(Ctl::Savenames);
    backToMainMenu(f);
    startNewGame(f);
    EXPECT_TRUE(f.w.checked(Ctl::Computer1));
    EXPECT_FALSE(f.w.checked(Ctl::Computer2));
    EXPECT_TRUE(f.w.visible(Ctl::ComputerLevel));
    EXPECT_EQ(f.w.selectedIndex(Ctl::ComputerLevel), 0);
    // Unchecked now, the computer stops playing from this game's names on.
    f.click(Ctl::Computer1);
    f.click(Ctl::Savenames);
    EXPECT_EQ(f.s.computer, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(f.s.computerLevel, 0);
}

TEST(ComputerControls, NothingOnTheNicknamesScreenOverlaps) {
    std::vector<ControlSpec> rows;
    for (Ctl c : {Ctl::p1name, Ctl::EditName1, Ctl::Computer1, Ctl::p2name, Ctl::EditName2,
                  Ctl::Computer2, Ctl::Savenames, Ctl::ComputerLevel}) {
        rows.push_back(layoutRow(c));
        ASSERT_GT(rows.back().w, 0);
        EXPECT_LE(rows.back().x + rows.back().w, 800);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_FALSE(overlap(rows[i], rows[j]))
                << controlName(rows[i].id) << " and " << controlName(rows[j].id);
        }
    }
    // Each box stands on its nickname box's line, to its right.
    for (auto [box, edit] :
         {std::pair{Ctl::Computer1, Ctl::EditName1}, std::pair{Ctl::Computer2, Ctl::EditName2}}) {
        EXPECT_EQ(layoutRow(box).y, layoutRow(edit).y);
        EXPECT_GT(layoutRow(box).x, layoutRow(edit).x + layoutRow(edit).w);
    }
}

}  // namespace
}  // namespace dolmir::testing
