// new_game_test.cpp: the gold choice, the nicknames and the class choice, up to the training.
#include <gtest/gtest.h>

#include <string>

#include "game/classes.h"
#include "support/play.h"

namespace dolmir::testing {
namespace {

// Plays the screens before the training by clicking controls as a player would, then compares the
// captions with the game state behind them. Each test builds its own Fixture and walks the screens
// in their fixed order: new game, gold, nicknames, classes, training. Choices made on one screen
// are checked on the later ones that show them, as far as hero 1's shop. The last test plays two
// games in one Fixture to tell what is reset from what is kept. This helper builds the
// characteristics caption that the class test expects.
std::string line(int sila, int konc, int lovk) {
    return "Сила-" + std::to_string(sila) + " Концентрация-" + std::to_string(konc) + " Ловкость-" +
           std::to_string(lovk);
}

TEST(NewGame, EachScreenShowsExactlyItsControlsUpToTheTraining) {
    Fixture f;
    // The ready button KonecProkachka is left out, because it stays hidden while either hero has
    // points to spend.
    const std::array trainingWithoutReady = {
        NameProkachka1, ClasProkachka1, HarProkachka1,  Ostalos1,       SilaProkachka1,
        KoncProkachka1, LovkProkachka1, NameProkachka2, ClasProkachka2, HarProkachka2,
        Ostalos2,       SilaProkachka2, KoncProkachka2, LovkProkachka2};
    struct Step {
        Ctl click;
        std::vector<Ctl> shown;
    };
    // The steps share one Fixture and each clicks a button that the step before brought up, so
    // their order can't change. The whole list of visible controls is compared, so a control left
    // over from an earlier screen fails as surely as a missing one.
    const Step steps[] = {
        {Ctl::Newgame, inLayoutOrder({kGoldScreen})},
        {Ctl::gold200, inLayoutOrder({kNicknamesScreen})},
        {Ctl::Savenames, inLayoutOrder({kClassScreen})},
        {Ctl::Saveclases, inLayoutOrder({trainingWithoutReady})},
    };
    for (const Step& st : steps) {
        f.click(st.click);
        EXPECT_EQ(visibleControls(f), st.shown) << "after " << controlName(st.click);
    }
}

TEST(NewGame, DefaultNamesAndClassesGiveTheFreshTrainingScreen) {
    Fixture f;
    startNewGame(f, Ctl::gold300);
    // Neither the name fields nor the class lists are touched, so everything checked below comes
    // from the defaults: Player1, Player2 and class 1 for both.
    f.click(Ctl::Savenames);
    EXPECT_EQ(f.w.caption(Ctl::ChooseHero1), "Выберите героя Player1");
    EXPECT_EQ(f.w.caption(Ctl::ChooseHero2), "Выберите героя Player2");
    f.click(Ctl::Saveclases);

    for (const chel* h : {&f.s.p1, &f.s.p2}) {
        EXPECT_EQ(h->dengi, 300);
        EXPECT_EQ(h->Clas, 1);
        EXPECT_EQ(h->Sila, 27);
        EXPECT_EQ(h->Konc, 45);
        EXPECT_EQ(h->Lovk, 18);
    }
    EXPECT_EQ(f.s.p1.Name, "Player1");
    EXPECT_EQ(f.s.p2.Name, "Player2");
    EXPECT_EQ(f.w.caption(Ctl::NameProkachka1), "Распределите ваши очки обучения Player1");
    EXPECT_EQ(f.w.caption(Ctl::NameProkachka2), "Распределите ваши очки обучения Player2");
    for (Ctl c : {Ctl::ClasProkachka1, Ctl::ClasProkachka2}) {
        EXPECT_EQ(f.w.caption(c), "Класс-Маг огня");
    }
    for (Ctl c : {Ctl::HarProkachka1, Ctl::HarProkachka2}) {
        EXPECT_EQ(f.w.caption(c), "Сила-27 Концентрация-45 Ловкость-18");
    }
    for (Ctl c : {Ctl::Ostalos1, Ctl::Ostalos2}) {
        EXPECT_EQ(f.w.caption(c), "Осталось очков обучения:20");
    }
}

TEST(NewGame, TheGoldChosenGoesToBothHeroesAndTheShopsMoneyLine) {
    const struct {
        Ctl button;
        int gold;
    } cases[] = {{Ctl::gold200, 200}, {Ctl::gold300, 300}, {Ctl::gold500, 500}};
    for (const auto& c : cases) {
        Fixture f;
        playToShop(f, {}, {}, c.button);
        EXPECT_EQ(f.s.p1.dengi, c.gold);
        EXPECT_EQ(f.s.p2.dengi, c.gold);
        // The shop opens for hero 1, so this line shows hero 1's money; hero 2's is checked in the
        // state alone.
        EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:" + std::to_string(c.gold));
    }
}

TEST(NewGame, EachListsSelectionGivesItsHeroTheClassAndItsStoredName) {
    const struct {
        int clas1, clas2;
        const char* name1;
        const char* name2;
        // The values right after the class choice, before any training point is spent. In each row
        // they add up to 90, as 22 + 34 + 34 does for class 5.
        int primaries1[3];  // Sila, Konc, Lovk
        int primaries2[3];
    } cases[] = {
        // Class 5 is listed with a small letter and stored with a capital one.
        {5, 3, "Маг Ветра", "Палладин", {22, 34, 34}, {60, 18, 12}},
        {7, 2, "Друид", "Танцующий с клинками", {30, 30, 30}, {38, 15, 37}},
        {4, 6, "Шаман", "Убивающий взглядом", {30, 37, 23}, {50, 15, 25}},
    };
    // The two heroes get different classes in every row, so a list wired to the wrong hero, or a
    // name stored for the other one, shows up.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clas1) + " and " + std::to_string(c.clas2));
        Fixture f;
        startNewGame(f);
        f.click(Ctl::Savenames);
        chooseClasses(f, c.clas1, c.clas2);
        EXPECT_EQ(f.s.p1.Clas, c.clas1);
        EXPECT_EQ(f.s.p2.Clas, c.clas2);
        EXPECT_EQ(f.s.ClasName1, c.name1);
        EXPECT_EQ(f.s.ClasName2, c.name2);
        EXPECT_EQ(f.w.caption(Ctl::ClasProkachka1), std::string("Класс-") + c.name1);
        EXPECT_EQ(f.w.caption(Ctl::ClasProkachka2), std::string("Класс-") + c.name2);
        // The bindings give the three array elements names in the order Sila, Konc, Lovk, which is
        // also the order line() takes them in.
        const auto& [s1, k1, l1] = c.primaries1;
        const auto& [s2, k2, l2] = c.primaries2;
        EXPECT_EQ(f.w.caption(Ctl::HarProkachka1), line(s1, k1, l1));
        EXPECT_EQ(f.w.caption(Ctl::HarProkachka2), line(s2, k2, l2));
        EXPECT_EQ(f.s.p1.Sila, s1);
        EXPECT_EQ(f.s.p2.Lovk, l2);
    }
    // Confirms that the list really spells class 5 differently from the stored "Маг Ветра".
    // Without that difference, the first row couldn't tell whether the name came from the list or
    // from the stored one.
    EXPECT_STREQ(clasRow(5)->listText, "Маг ветра");
}

TEST(NewGame, NicknamesAreTakenExactlyAsTyped) {
    // Empty, blank, markup, very long and Cyrillic names: none may be trimmed, cut, escaped or
    // replaced by a default, in the state or in a caption.
    const std::string cases[] = {
        "", "   ", "<b>Player</b>&amp;", std::string(300, 'x'), "Друид",
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE("name '" + name + "'");
        Fixture f;
        playToShop(f, {.name = name}, {.name = name});  // two equal names are fine too
        EXPECT_EQ(f.s.p1.Name, name);
        EXPECT_EQ(f.s.p2.Name, name);
        EXPECT_EQ(f.w.caption(Ctl::ChooseHero1), "Выберите героя " + name);
        EXPECT_EQ(f.w.caption(Ctl::ChooseHero2), "Выберите героя " + name);
        EXPECT_EQ(f.w.caption(Ctl::NameProkachka1), "Распределите ваши очки обучения " + name);
        EXPECT_EQ(f.w.caption(Ctl::NameProkachka2), "Распределите ваши очки обучения " + name);
        EXPECT_EQ(f.w.caption(Ctl::ArtChoise), "Выбор артефактов " + name);
    }
}

TEST(NewGame, ASecondGameStartsAfreshButOffersTheLastNamesAndClasses) {
    Fixture f;
    playToShop(f, {.clas = 3, .name = "Ann"}, {.clas = 5, .name = "Bob"}, Ctl::gold500);
    // Fills the state with leftovers for the second game to clear: three artifacts for hero 1,
    // then, once KonecShop1 has passed the shop on, two of the same kind for hero 2.
    for (Ctl art : {Ctl::Art1, Ctl::Art6, Ctl::Art7}) f.click(art);
    f.click(Ctl::KonecShop1);
    f.click(Ctl::Art6);
    f.click(Ctl::Art6);
    f.s.p1.lastSpell = 7;  // as a battle leaves them
    f.s.p2.lastSpell = 3;
    backToMainMenu(f);
    f.showWinner();  // the winner message

    f.click(Ctl::Newgame);
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
    // The last spells are cleared by the click on Newgame itself, before any gold is chosen.
    EXPECT_EQ(f.s.p1.lastSpell, 0);
    EXPECT_EQ(f.s.p2.lastSpell, 0);
    f.click(Ctl::gold200);
    EXPECT_EQ(f.w.text(Ctl::EditName1), "Ann");
    EXPECT_EQ(f.w.text(Ctl::EditName2), "Bob");
    f.click(Ctl::Savenames);
    // The list index counts from 0 and the class from 1, so classes 3 and 5 of the first game are
    // items 2 and 4.
    EXPECT_EQ(f.w.selectedIndex(Ctl::ChooseHero1), 2);
    EXPECT_EQ(f.w.selectedIndex(Ctl::ChooseHero2), 4);
    // The class screen is up and no shop has opened yet, so the artifacts must already be gone by
    // now.
    for (const chel* h : {&f.s.p1, &f.s.p2}) {
        EXPECT_EQ(h->artCount, 0);
        EXPECT_EQ(h->Art, (std::array<int, 6>{}));
    }
    f.click(Ctl::Saveclases);
    EXPECT_EQ(f.w.caption(Ctl::Ostalos1), "Осталось очков обучения:20");
    EXPECT_EQ(f.w.caption(Ctl::Ostalos2), "Осталось очков обучения:20");
    // Points left out of the braces default to 20 in Sila, so sila is set to 0 here to leave all
    // twenty for Lovk.
    spend(f, 1, {.sila = 0, .lovk = 20});
    spend(f, 2, {});
    f.click(Ctl::KonecProkachka);

    EXPECT_EQ(f.s.shopHero, 1);
    EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "уже куплено 0 артефактов");
    EXPECT_EQ(f.w.caption(Ctl::ArtChoise), "Выбор артефактов Ann");
    EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:200");
    // Class 3 starts with Lovk 12, and 12 + 20 = 32. This also shows that the class offered again
    // was really applied, though nobody clicked the list in this game.
    EXPECT_EQ(f.s.p1.Lovk, 32);
    f.click(Ctl::Art1);
    // The purchase lands in the first slot and takes 10 from the new 200, so neither the old slots
    // nor the old 500 gold carried over.
    EXPECT_EQ(f.s.p1.Art, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.s.p1.dengi, 190);
    EXPECT_EQ(f.s.p2.artCount, 0);
}

}  // namespace
}  // namespace dolmir::testing
