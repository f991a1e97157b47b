// keyboard_test.cpp: playing without the mouse: the focus each screen starts with, Tab in
// reading order, Enter and Space on buttons, the number keys on the battle's zones, and a whole
// game played with the keys alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>
#include <ostream>

#include "qt/in_folder.h"
#include "qt/keys.h"
#include "qt/to_battle.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

using enum Ctl;

// The level group appears while the player is on the box. Taking that for a new screen would move
// the focus back to the first control, so the test pins the focus on the box and then follows Tab
// through the group to the button.
TEST(QtKeyboard, CheckingAComputerBoxKeepsTheFocusThereAndTheLevelComesNext) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.press(Qt::Key_Return);
    k.press(Qt::Key_Return);  // 200 gold
    ASSERT_TRUE(k.tabTo(Ctl::Computer2));
    k.press(Qt::Key_Space);
    EXPECT_EQ(k.focused(), Ctl::Computer2) << "the level group showing is no new screen";
    k.press(Qt::Key_Tab);
    // The group is a single stop: one more Tab leaves it, whatever its number of items.
    EXPECT_EQ(k.focused(), Ctl::ComputerLevel);
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::Savenames);
}

// Nearly every step checks the focus before pressing a key, so a failure shows the screen where
// the keyboard went astray rather than a wrong result at the end.
TEST(QtKeyboard, AWholeGameIsPlayedWithTheKeysAlone) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    EXPECT_EQ(k.focused(), Ctl::Newgame);
    k.press(Qt::Key_Return);
    EXPECT_EQ(k.focused(), Ctl::gold200);
    k.press(Qt::Key_Tab);
    k.press(Qt::Key_Enter, Qt::KeypadModifier);  // 300 gold
    EXPECT_EQ(k.focused(), Ctl::EditName1);
    // Selects the whole name, so that typing replaces it instead of adding to it.
    k.press(Qt::Key_A, Qt::ControlModifier);
    k.typeText(QStringLiteral("Ратибор"));
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::Computer1);  // left unchecked: people play both heroes
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::EditName2);
    k.typeText(QStringLiteral("Велимира"));  // Tab selected the old name
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::Computer2);
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::Savenames);
    k.press(Qt::Key_Space);
    EXPECT_EQ(k.focused(), Ctl::ChooseHero1);
    // Each Down moves the selection by one item. Five from the first item select the sixth, which
    // is Clas 6 below, and the six presses for hero 2 give Clas 7.
    for (int i = 0; i < 5; ++i) k.press(Qt::Key_Down);
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Ctl::ChooseHero2);
    for (int i = 0; i < 6; ++i) k.press(Qt::Key_Down);
    ASSERT_TRUE(k.tabTo(Ctl::Saveclases));
    k.press(Qt::Key_Return);
    EXPECT_EQ(k.focused(), Ctl::SilaProkachka1);
    // The focus has to stay on the button from press to press for one key to spend all twenty
    // points.
    for (int i = 0; i < 20; ++i) k.press(Qt::Key_Return);
    ASSERT_TRUE(k.tabTo(Ctl::KoncProkachka2));
    for (int i = 0; i < 20; ++i) k.press(Qt::Key_Return);
    ASSERT_TRUE(k.tabTo(Ctl::KonecProkachka));
    k.press(Qt::Key_Return);
    EXPECT_EQ(k.focused(), Ctl::Art1);  // hero 1 shops
    // Buys the first artifact, which gives the artCount of 1 checked at the end.
    k.press(Qt::Key_Return);
    ASSERT_TRUE(k.tabTo(Ctl::KonecShop1));
    k.press(Qt::Key_Return);
    // Both heroes use the same shop controls, so the focus must return to the first artifact for
    // the second visit, although the last key was pressed on KonecShop1.
    EXPECT_EQ(k.focused(), Ctl::Art1);  // hero 2 shops
    k.press(Qt::Key_Return);
    ASSERT_TRUE(k.tabTo(Ctl::KonecShop1));
    k.press(Qt::Key_Return);
    EXPECT_EQ(k.focused(), Ctl::Golova);
    // The battle ends when its zone buttons go. The limit of 200 turns makes a battle that never
    // ends fail the checks below instead of hanging the test.
    for (int i = 0; i < 200 && k.t.shown(Ctl::Golova); ++i) {
        // A hit takes two rolls, the first deciding that it lands, so both are queued before each
        // key.
        k.t.queueRoll(0);  // a hit
        k.t.queueRoll(100);
        // Goes round the five zones: i = 0 gives key 1, i = 4 gives key 5, and i = 5 gives key 1
        // again. It relies on Qt's digit keys having consecutive codes.
        k.press(Qt::Key_1 + i % 5);
    }
    EXPECT_TRUE(k.t.shown(Ctl::Label5));
    EXPECT_EQ(k.focused(), Ctl::Newgame);
    const GameState& s = k.t.state();
    EXPECT_EQ(s.p1.Name, "Ратибор");
    EXPECT_EQ(s.p2.Name, "Велимира");
    EXPECT_EQ(s.p1.Clas, 6);
    EXPECT_EQ(s.p2.Clas, 7);
    EXPECT_EQ(s.p1.artCount, 1);
    EXPECT_EQ(s.p2.artCount, 1);
    k.press(Qt::Key_Escape);
    const auto events = k.t.takeEvents();
    // Fatal because events[0] is read next. Exactly one event also means that Esc ended the game
    // once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "closed");
}

struct TabCase {
    const char* name;
    std::string script;  // from the main menu to the screen
    // Begins with the control that has the focus when the script is done and lists each control
    // once, up to where Tab comes round again.
    std::vector<Ctl> order;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter, which
// would otherwise appear as raw bytes. The similar functions below serve their own types.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

class TabOrder : public ::testing::TestWithParam<TabCase> {};

// Presses Tab until the widget that had the focus at the start has it again. On the gold screen
// the visits are gold200, gold300 and gold500, and the third Tab closes the ring.
TEST_P(TabOrder, StartsOnTheFirstControlAndFollowsReadingOrder) {
    const TabCase& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(c.script);
    std::vector<Ctl> visited;
    QWidget* first = k.t.form().focusWidget();
    // The bound ends the test when the focus never returns to where it began; the comparison of
    // the orders then fails.
    for (int i = 0; i < 100; ++i) {
        const std::optional<Ctl> now = k.focused();
        ASSERT_TRUE(now);
        // Consecutive stops inside one control count once, so the expected lists name controls and
        // not the widgets they are made of.
        if (visited.empty() || visited.back() != *now)
            visited.push_back(*now);
        k.press(Qt::Key_Tab);
        // Compares widgets, not controls: a control may hold several widgets, and only the very
        // first one closes the ring.
        if (k.t.form().focusWidget() == first)
            break;
    }
    EXPECT_EQ(visited, c.order);
}

// The lists depend on the state as well as the screen: ComputerLevel is a stop only once a
// computer box is checked, and the training list, taken before any point is spent, has no
// KonecProkachka. The names become parts of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, TabOrder,
    ::testing::Values(
        TabCase{"mainMenu", "", {Newgame, Button2, Button3, Button4, Button1}},
        TabCase{"gold", "click Newgame\n", {gold200, gold300, gold500}},
        TabCase{"nicknames",
                "click Newgame\nclick gold200\n",
                {EditName1, Computer1, EditName2, Computer2, Savenames}},
        // The click leaves the focus on the box: the level group showing is no new screen.
        TabCase{"nicknamesWithTheComputer",
                "click Newgame\nclick gold200\nclick Computer2\n",
                {Computer2, ComputerLevel, Savenames, EditName1, Computer1, EditName2}},
        TabCase{"classes",
                "click Newgame\nclick gold200\nclick Savenames\n",
                {ChooseHero1, ChooseHero2, Saveclases}},
        TabCase{"training",
                "click Newgame\nclick gold200\nclick Savenames\nclick Saveclases\n",
                {SilaProkachka1, SilaProkachka2, KoncProkachka1, KoncProkachka2, LovkProkachka1,
                 LovkProkachka2}},
        TabCase{"tutorial", "click Button3\n", {Nazad, Dalse, Memo2}},
        TabCase{"versions", "click Button4\n", {Button5, Memo3}},
        TabCase{"battle", kToBattle, {Golova, Grud, Zivot, Ruki, Nogi, A1, Memo1, B1, A2, B2, A3,
                                      B3,     A4,   B4,    A5,   B5,   A6, B6,    A7, B7, A8, B8}}),
    [](const auto& info) { return info.param.name; });

struct ZoneKey {
    const char* name;
    int key;
    // The keypad's digits have the same key codes as the upper row and differ only in this
    // modifier, so both need cases of their own.
    Qt::KeyboardModifiers modifiers;
    Ctl zone;
};

void PrintTo(const ZoneKey& c, std::ostream* os) {
    *os << c.name;
}

class NumberKey : public ::testing::TestWithParam<ZoneKey> {};

// Everything the window shows and the whole state, after the same rolls on two windows.
TEST_P(NumberKey, AttacksItsZoneExactlyAsAClickOnItsButton) {
    const ZoneKey& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    // Two separate games brought to the same battle by the same script. They stay comparable only
    // while both get the same rolls.
    Keys byKey, byClick;
    byKey.run(kToBattle);
    byClick.run(kToBattle);
    // Hero 1's turn, then hero 2's; a hit and then a miss.
    for (const char* rolls : {"rolls 0 70\n", "rolls 100\n"}) {
        // The rolls are queued before the attack that uses them: 0 and 70 for hero 1's hit, then a
        // single 100 for hero 2's miss, which needs no second roll.
        byKey.run(rolls);
        byClick.run(rolls);
        byKey.press(c.key, c.modifiers);
        byClick.run("click " + std::string(controlName(c.zone)) + "\n");
        // Compared after each turn, so a difference is caught on the turn where it arises.
        EXPECT_EQ(byKey.run("dump\nstate\n"), byClick.run("dump\nstate\n"));
    }
    // The comparison above would also hold if neither window had attacked. The log proves that
    // both heroes had their turn.
    const std::string log = byKey.t.shownText(Ctl::Memo1);
    EXPECT_NE(log.find("Player1 ударил(а)"), std::string::npos) << log;
    EXPECT_NE(log.find("Player2"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumberKey,
    ::testing::Values(ZoneKey{"head", Qt::Key_1, Qt::NoModifier, Golova},
                      ZoneKey{"chest", Qt::Key_2, Qt::NoModifier, Grud},
                      ZoneKey{"belly", Qt::Key_3, Qt::NoModifier, Zivot},
                      ZoneKey{"arms", Qt::Key_4, Qt::NoModifier, Ruki},
                      ZoneKey{"legs", Qt::Key_5, Qt::NoModifier, Nogi},
                      ZoneKey{"keypadHead", Qt::Key_1, Qt::KeypadModifier, Golova},
                      ZoneKey{"keypadLegs", Qt::Key_5, Qt::KeypadModifier, Nogi}),
    [](const auto& info) { return info.param.name; });

TEST(QtKeyboard, NumberKeysWorkFromTheLogAndNowhereButTheBattle) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    // Off the battle screen a number key changes nothing.
    for (const char* screen : {"", "click Newgame\nclick gold200\nclick Savenames\n"}) {
        // The scripts run one after the other on the same window: the empty one leaves it on the
        // main menu, and the second takes it on to the classes screen.
        k.run(screen);
        const std::string before = k.run("dump\nstate\n");
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key) k.press(key);
        EXPECT_EQ(k.run("dump\nstate\n"), before) << screen;
    }
    Keys battle;
    battle.run(kToBattle);
    // The log is a text box and could take the digits for itself, so the zone keys are tried with
    // the focus there.
    battle.t.form().widget(Ctl::Memo1)->setFocus();
    battle.run("rolls 100\n");
    battle.press(Qt::Key_3);
    // Even a miss passes the turn, so hod = 2 shows that the key attacked.
    EXPECT_EQ(battle.t.state().hod, 2);
    EXPECT_NE(battle.t.shownText(Ctl::Memo1).find("Player1ударил(а) в живот но не попал(а) "),
              std::string::npos);
    // Keys other than 1 to 5 and modified ones do nothing.
    const std::string before = battle.run("dump\nstate\n");
    // 0 and 6 are the neighbours of the range 1 to 5, where a wrong bound would show first.
    for (int key : {Qt::Key_0, Qt::Key_6, Qt::Key_9}) battle.press(key);
    battle.press(Qt::Key_1, Qt::ControlModifier);
    battle.press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(battle.run("dump\nstate\n"), before);
}

struct PressKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const PressKey& c, std::ostream* os) {
    *os << c.name;
}

class ButtonKey : public ::testing::TestWithParam<PressKey> {};

// Two Tabs go from Newgame past Button2 to Button3, so a key that pressed the screen's first
// button instead of the focused one would be noticed.
TEST_P(ButtonKey, PressesTheFocusedButton) {
    const PressKey& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.press(Qt::Key_Tab);
    k.press(Qt::Key_Tab);  // "Обучение"
    k.press(c.key, c.modifiers);
    EXPECT_TRUE(k.t.shown(Ctl::Memo2));
    // The menu must be gone as well: the tutorial takes its place and is not drawn over it.
    EXPECT_FALSE(k.t.shown(Ctl::Newgame));
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKey,
                         ::testing::Values(PressKey{"enter", Qt::Key_Return, Qt::NoModifier},
                                           PressKey{"keypadEnter", Qt::Key_Enter,
                                                    Qt::KeypadModifier},
                                           PressKey{"space", Qt::Key_Space, Qt::NoModifier}),
                         [](const auto& info) { return info.param.name; });

// The text of the radio item that has the focus, when that item is the selected one.
std::string focusedItem(Keys& k) {
    // The cast gives null both when nothing has the focus and when the focused widget is no
    // button, so either case ends in the text below, which matches no item's caption.
    auto* item = qobject_cast<QAbstractButton*>(k.t.form().focusWidget());
    if (!item || !item->isChecked())
        return "none selected";
    return item->text().toStdString();
}

struct GroupEntry {
    const char* name;
    std::string script;  // from the main menu to the screen
    Ctl from;            // the control Tab comes from
    // Runs after the focus has reached `from`, so it can change the selection behind the
    // keyboard's back. Empty when nothing needs changing.
    std::string then;    // run once the focus is there
    int key;             // Tab or Backtab
    Ctl group;
    // Counts from 0, as the `select` command does: with ComputerLevel, 2 is the third item.
    int item;  // the selected item, which must get the focus
};

void PrintTo(const GroupEntry& c, std::ostream* os) {
    *os << c.name;
}

class GroupEntered : public ::testing::TestWithParam<GroupEntry> {};

// Entering the group from either side must land on the selected item, not on its first or last
// one, nor on the one that was selected when the focus last passed.
TEST_P(GroupEntered, ByTabOrBacktabFocusesItsSelectedItem) {
    const GroupEntry& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(c.script);
    ASSERT_TRUE(k.tabTo(c.from));
    k.run(c.then);
    k.press(c.key);
    EXPECT_EQ(k.focused(), c.group);
    // The index is turned into the caption from the layout table, since focusedItem() gives a
    // text. This also fails when the focused item is not the selected one.
    EXPECT_EQ(focusedItem(k), layoutRow(c.group).items[static_cast<size_t>(c.item)]);
}

const std::string kNicknamesWithTheComputer = "click Newgame\nclick gold200\nclick Computer2\n";
const std::string kClasses = "click Newgame\nclick gold200\nclick Savenames\n";

// The first two cases expect item 1, the default level. The other two select an item by script
// once the focus has moved past the group, so a tab stop that followed only the keyboard would
// still be on the old item.
INSTANTIATE_TEST_SUITE_P(
    Keys, GroupEntered,
    ::testing::Values(GroupEntry{"levelByTab", kNicknamesWithTheComputer, Computer2, "",
                                 Qt::Key_Tab, ComputerLevel, 1},
                      GroupEntry{"levelByBacktab", kNicknamesWithTheComputer, Savenames, "",
                                 Qt::Key_Backtab, ComputerLevel, 1},
                      // Tab went through the group on its way, and the level changed after it.
                      GroupEntry{"levelSelectedAfterTabPassed", kNicknamesWithTheComputer,
                                 Savenames, "select ComputerLevel 2\n", Qt::Key_Backtab,
                                 ComputerLevel, 2},
                      GroupEntry{"classSelectedAfterTheFirstFocus", kClasses, ChooseHero2,
                                 "select ChooseHero1 5\n", Qt::Key_Backtab, ChooseHero1, 5}),
    [](const auto& info) { return info.param.name; });

// Down goes from the default item 1 to item 2. Leaving the group and coming back must then find
// item 2, so the arrow moves the selection, the game's level and the tab stop together.
TEST(QtKeyboard, TheArrowKeysMoveTheTabStopWithTheSelection) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(kNicknamesWithTheComputer);
    ASSERT_TRUE(k.tabTo(ComputerLevel));
    k.press(Qt::Key_Down);
    EXPECT_EQ(focusedItem(k), "Мастер");
    EXPECT_EQ(k.t.state().levelChoice, 2);
    k.press(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), Savenames);
    k.press(Qt::Key_Backtab);
    EXPECT_EQ(focusedItem(k), "Мастер");
}

struct EditFocus {
    const char* name;
    std::function<void(Keys&)> focus;  // from the nicknames screen as it opens
    Ctl box;
    // Tells whether the old text was selected: "Ж" alone means that it was replaced, "Player2Ж"
    // that the cursor stood at its end with nothing selected.
    const char* typed;  // what the box holds after "Ж" is typed
};

void PrintTo(const EditFocus& c, std::ostream* os) {
    *os << c.name;
}

class EditBoxFocus : public ::testing::TestWithParam<EditFocus> {};

TEST_P(EditBoxFocus, SelectsTheWholeTextByKeyboardButNotByTheMouse) {
    const EditFocus& c = GetParam();
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run("click Newgame\nclick gold200\n");
    c.focus(k);
    // Also catches a tabTo() that failed in the case's function, where its result is not looked
    // at.
    ASSERT_EQ(k.focused(), c.box);
    k.typeText(QStringLiteral("Ж"));
    EXPECT_EQ(k.t.shownText(c.box), c.typed);
    // The state must follow the box at once, without the focus leaving it; index 0 is EditName1
    // and 1 is EditName2.
    EXPECT_EQ(k.t.state().editName[c.box == EditName1 ? 0 : 1], c.typed);
}

// A click on the box's right end, past its text.
void clickEnd(Keys& k, Ctl box) {
    QWidget* w = k.t.form().widget(box);
    // Four pixels from the right edge is still inside the box but beyond a short name, so the
    // cursor lands after the last letter.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() - 4, w->height() / 2));
}

// "clickInTheSelectedBox" starts with the text already selected by the screen's first focus, so
// the click must also take that selection away for "Player1Ж" to come out.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditBoxFocus,
    ::testing::Values(EditFocus{"firstFocusOfTheScreen", [](Keys&) {}, EditName1, "Ж"},
                      EditFocus{"tab", [](Keys& k) { k.tabTo(EditName2); }, EditName2, "Ж"},
                      EditFocus{"backtab",
                                [](Keys& k) {
                                    k.tabTo(EditName2);
                                    // Two steps back, because Computer1 stands between the two
                                    // name boxes: EditName2, Computer1, EditName1.
                                    k.press(Qt::Key_Backtab);
                                    k.press(Qt::Key_Backtab);
                                },
                                EditName1, "Ж"},
                      EditFocus{"clickInAnotherBox", [](Keys& k) { clickEnd(k, EditName2); },
                                EditName2, "Player2Ж"},
                      EditFocus{"clickInTheSelectedBox", [](Keys& k) { clickEnd(k, EditName1); },
                                EditName1, "Player1Ж"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dolmir
