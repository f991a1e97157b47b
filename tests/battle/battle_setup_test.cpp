// battle_setup_test.cpp: the battle screen as the start of a battle shows it.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "shell/layout.h"
#include "shell/screens.h"
#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

// Sets both heroes' fields, runs the start of a battle and compares the window with that state:
// which controls show, what the labels, gauges and buttons read, and what the start leaves alone.
// The heroes have to be filled before start(), because the captions and the gauge maxima are taken
// from them there. Where start() runs twice in one test, the second run must replace the button
// texts written by the first. The parameterized suite does the same for the two class buttons of
// classes 1 to 7.
class BattleStart : public ::testing::Test, public BattleFixture {};

TEST_F(BattleStart, SwapsTheShopForTheBattleScreen) {
    s.shopHero = 2;
    s.tiersOpen = 3;
    session.present();  // hero 2's shop, every tier open
    // An ASSERT, because the later checks for hidden buttons prove nothing unless the shop really
    // showed them first.
    for (Ctl c : kArtButtons) ASSERT_TRUE(w.visible(c)) << controlName(c);
    start();
    for (Ctl c : kArtButtons) EXPECT_FALSE(w.visible(c)) << controlName(c);
    for (Ctl c : kShopStatLabels) EXPECT_FALSE(w.visible(c)) << controlName(c);
    for (Ctl c :
         {Ctl::ClasProkachka2, Ctl::KonecShop1, Ctl::ArtChoise, Ctl::OstalMesto, Ctl::dengi1}) {
        EXPECT_FALSE(w.visible(c)) << controlName(c);
    }
    // The control lists are viewed as spans so that arrays of different lengths fit in one loop.
    for (auto list : {std::span<const Ctl>(kBattleLabels), std::span<const Ctl>(kGauges),
                      std::span<const Ctl>(kZoneButtons), std::span<const Ctl>(kActionButtons)}) {
        for (Ctl c : list) EXPECT_TRUE(w.visible(c)) << controlName(c);
    }
    EXPECT_TRUE(w.visible(Ctl::hodit));
    EXPECT_TRUE(w.visible(Ctl::Memo1));
}

TEST_F(BattleStart, FillsValuesGaugesAndTurn) {
    s.p1.HP = 675;
    s.p1.MP = 1300;
    // Shown as 22-67: half of 45 is 22.5 and one and a half times 45 is 67.5, both cut to whole
    // numbers.
    s.p1.Atak = 45;
    s.p1.Sila = 27;
    // Differs from BronText below, so the label reveals which of the two is read; the expected
    // caption is the text, 7.
    s.p1.Bron = 10;
    s.p1Text.BronText = "7";  // as the shop last showed it: the battle does not refresh it
    s.p1Text.HPregText = "5";
    s.p1Text.MpregText = "3";
    s.p1Text.TochText = "100";
    s.p1Text.UclonText = "0";
    s.p1.Konc = 44;
    s.p1.Lovk = 18;
    // An empty name and zero MP are valid input: the label stays empty and the gauge gets a
    // maximum of 0.
    s.p2.Name = "";
    s.p2.HP = 900;
    s.p2.MP = 0;
    // A turn left over from before must not survive, since start() hands the first move to hero 1.
    s.hod = 2;
    start();
    EXPECT_EQ(s.hod, 1);
    EXPECT_EQ(w.caption(Ctl::hodit),
              "Ходит "
              "Player1");
    const std::array<std::pair<Ctl, std::string>, 14> labels = {{
        {Ctl::HarClas1, "c1"},
        {Ctl::HarName1, "Player1"},
        {Ctl::HarHP1, "675"},
        {Ctl::HarMP1, "1300"},
        {Ctl::HarHPreg1, "5"},
        {Ctl::HarMpreg1, "3"},
        {Ctl::HarAtak1, "22-67"},
        {Ctl::HarBron1, "7"},
        {Ctl::HarToch1, "100"},
        {Ctl::HarUclon1, "0"},
        {Ctl::HarSila1, "27"},
        {Ctl::HarKonc1, "44"},
        {Ctl::HarLovk1, "18"},
        {Ctl::HarClas2, "c2"},
    }};
    for (const auto& [c, text] : labels) EXPECT_EQ(w.caption(c), text) << controlName(c);
    EXPECT_EQ(w.caption(Ctl::HarName2), "");
    EXPECT_EQ(w.caption(Ctl::HarHP2), "900");
    // Each gauge takes the value held at the start both as its maximum and as its progress, so it
    // begins full whatever the number is.
    const std::array<std::pair<Ctl, int>, 4> gauges = {
        {{Ctl::CGauge1, 675}, {Ctl::CGauge2, 1300}, {Ctl::CGauge3, 900}, {Ctl::CGauge4, 0}}};
    for (const auto& [c, v] : gauges) {
        EXPECT_EQ(w.gaugeMax(c), v) << controlName(c);
        EXPECT_EQ(w.gaugeProgress(c), v) << controlName(c);
    }
    EXPECT_EQ(w.caption(Ctl::ProcentGolova), "73%");  // hero 1's tables: it moves first
    EXPECT_EQ(w.caption(Ctl::AtakaGolova), "30-91");
}

// With no name the prefix stands alone, and its trailing blank is kept.
TEST_F(BattleStart, HeroWithoutNameStillGetsTheTurnLabel) {
    s.p1.Name = "";
    start();
    EXPECT_EQ(w.caption(Ctl::hodit), "Ходит ");
}

TEST_F(BattleStart, KeepsTheLogAndReseedsTheRolls) {
    // A source of its own lets the test count reseeds; every roll is a constant 0, as only the
    // count matters here.
    struct CountingRolls : RollSource {
        int reseeds = 0;
        void reseedFromClock() override { ++reseeds; }
        int roll() override { return 0; }
    } counting;
    s.log += "earlier";
    // The log has to reach the window before the caption is saved, or the comparison after the
    // start would not cover the earlier text.
    session.present();
    const std::string before = w.caption(Ctl::Memo1);
    // The rule is run directly rather than through start(), so that it uses the counting source.
    rule(StartBattle, counting);
    EXPECT_EQ(counting.reseeds, 1);
    EXPECT_EQ(w.caption(Ctl::Memo1), before);
}

// Hint of a filled slot whose artifact has no spell to cast, such as artifact 9; an empty slot has
// the other hint.
const std::string kNoSpell = "Активных заклинаний нет";
const std::string kEmptyHint = "Пустой слот";

TEST_F(BattleStart, SlotButtonsFollowTheArtifactsInPurchaseOrder) {
    // Art[0] belongs to A1, Art[1] to A2 and so on. The values 9, 6, 9 show that slots are neither
    // sorted nor merged: both copies of 9 keep their own button. A 0 marks an empty slot.
    s.p1.Art = {9, 6, 9, 0, 0, 0};
    s.p2.Art = {0, 0, 0, 0, 0, 7};  // every slot is read, whatever artCount says
    start();
    EXPECT_EQ(w.caption(Ctl::A1), "Щит неуязвимости");
    EXPECT_EQ(w.hint(Ctl::A1), kNoSpell);
    EXPECT_EQ(w.caption(Ctl::A2), "Шлем здоровья");
    EXPECT_EQ(w.hint(Ctl::A2), "Заклинание Струя воды атака 50 МР 50");
    EXPECT_EQ(w.caption(Ctl::A3), "Щит неуязвимости");
    EXPECT_EQ(w.caption(Ctl::A4), layoutRow(Ctl::A4).text);
    EXPECT_EQ(w.caption(Ctl::B1), "Арт1");
    EXPECT_EQ(w.hint(Ctl::B1), kEmptyHint);
    EXPECT_EQ(w.caption(Ctl::B6), "Перчатки маны");
    EXPECT_EQ(w.hint(Ctl::B6), "Заклинание Ледяная глыба атака 60 МР 55");
}

// A later game's purchases overwrite from slot 1; slots it did not reach keep the earlier
// artifacts, and a slot that is empty again shows the button as the window was built.
TEST_F(BattleStart, SecondGameRelabelsEverySlot) {
    s.p1.Art = {6, 6, 6, 6, 6, 6};
    s.p2.Art = {9, 9, 9, 9, 9, 0};
    start();
    s.p1.Art = {7, 0, 0, 0, 0, 0};
    // Slots 1 and 2 are overwritten while the 9s in slots 3 to 5 stay from the first game, so B2
    // changes its caption and B5 keeps it.
    s.p2.Art = {6, 7, 9, 9, 9, 0};
    start();
    EXPECT_EQ(w.caption(Ctl::A1), "Перчатки маны");
    // Covers A2 to A6, which held artifact 6 after the first start; both caption and hint have to
    // go back.
    for (int k = 1; k < 6; ++k) {
        const Ctl c = nth(Ctl::A1, k);
        EXPECT_EQ(w.caption(c), layoutRow(c).text) << controlName(c);
        EXPECT_EQ(w.hint(c), kEmptyHint) << controlName(c);
    }
    // A literal text, so the check does not depend on the layout table that the loop compares
    // with.
    EXPECT_EQ(w.caption(Ctl::A6), "Арт6");
    EXPECT_EQ(w.caption(Ctl::B2), "Перчатки маны");
    EXPECT_EQ(w.caption(Ctl::B5), "Щит неуязвимости");
    EXPECT_EQ(w.hint(Ctl::B5), kNoSpell);
}

// Expected texts for one class: the first pair belongs to A7 and B7, the second to A8 and B8.
struct ClassButtons {
    int clas;
    std::string caption1, hint1, caption2, hint2;
};

// Used as the test name suffix, where GoogleTest accepts only letters, digits and underscores,
// hence no caption text in it.
std::string caseName(const ClassButtons& c) {
    return "Class" + std::to_string(c.clas);
}
// GoogleTest finds this overload by argument type and prints the short name in failure messages
// instead of the raw bytes.
void PrintTo(const ClassButtons& c, std::ostream* os) {
    *os << caseName(c);
}

class ClassButtonLabels : public ::testing::TestWithParam<ClassButtons>, public BattleFixture {};

// Hero 1 has the class under test, hero 2 the next one, so the two sides cannot mix.
TEST_P(ClassButtonLabels, CaptionsAndHintsByClass) {
    const ClassButtons& c = GetParam();
    s.p1.Clas = c.clas;
    // Wraps within 1 to 7 and never equals the class under test: 6 gives 7, and 7 gives 1.
    s.p2.Clas = c.clas % 7 + 1;
    start();
    EXPECT_EQ(w.caption(Ctl::A7), c.caption1);
    EXPECT_EQ(w.hint(Ctl::A7), c.hint1);
    EXPECT_EQ(w.caption(Ctl::A8), c.caption2);
    EXPECT_EQ(w.hint(Ctl::A8), c.hint2);

    s.p2.Clas = c.clas;  // the same class shows the same buttons on both sides
    start();
    EXPECT_EQ(w.caption(Ctl::B7), c.caption1);
    EXPECT_EQ(w.hint(Ctl::B7), c.hint1);
    EXPECT_EQ(w.caption(Ctl::B8), c.caption2);
    EXPECT_EQ(w.hint(Ctl::B8), c.hint2);
}

// The texts are compared exactly, so the blank that ends both captions of class 2 is part of what
// is expected.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassButtonLabels,
    ::testing::Values(ClassButtons{1, "Огненный шар", "Активное атака=100+концентрация*3 МР 160",
                                   "Огненное оружие", "Пассивное атака+15"},
                      ClassButtons{2, "Комбо атака ", "Активное атака=70+сила+ловкость МР 115",
                                   "Критический удар ", "Активное атака=3х МР 120"},
                      ClassButtons{3, "Лечение", "Активное востановление 50+сила*1,5 НР МР 100",
                                   "Магическая броня", "Пассивное защита+5"},
                      ClassButtons{4, "Удар зверя", "Активное атака=50 НР+60 МР 90", "Тотем",
                                   "Пассивное точность+10 уклонение+10"},
                      ClassButtons{5, "Воздушный кулак",
                                   "Активное атака=100+сила+концентрация+ловкость МР 160",
                                   "Помощь ветра", "Пассивное уклонение +25"},
                      ClassButtons{6, "Атака силой", "Активное атака=сила*4 МР 180",
                                   "Смертельный удар", "Активное атака=150+сила*3 МР 220"},
                      ClassButtons{7, "Обмен жизнями",
                                   "Активное атака=100 востановление 80 НР МР 150", "Атака медведя",
                                   "Активное атака=сила+концентрация+ловкость МР 100"}),
    [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace dolmir::testing
