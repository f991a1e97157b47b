// main_menu_test.cpp: the window's creation, the exit, and the ways into and out of the menu.

#include <gtest/gtest.h>

#include <ostream>

#include "shell/maker.h"
#include "shell/routes.h"
#include "shell/screens.h"
#include "support/fixture.h"

namespace dolmir {
namespace {

using testing::Fixture;

// mag and var are the outcomes the window is told to give for the two pictures; errors lists the
// messages expected in order, and the two flags say which image ends up filled.
struct PictureCase {
    const char* name;
    PictureLoad mag, var;
    std::vector<std::string> errors;
    bool magShown, varShown;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class FormCreateTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FormCreateTest, ReportsTheFirstFailureAndSkipsTheRest) {
    const PictureCase& c = GetParam();
    Fixture f;
    // Both outcomes must be set before create(), which does the loading.
    f.w.setPictureResult("mag.bmp", c.mag);
    f.w.setPictureResult("Var.bmp", c.var);
    f.session.create();
    std::vector<std::string> errors;
    for (const auto& e : f.w.events()) {
        // Creation may record nothing but errors; an event of another kind ends the test at once.
        ASSERT_EQ(e.kind, "error");
        errors.push_back(e.text);
    }
    // Comparing whole vectors checks the number and order of the messages, so a second error after
    // the first would fail.
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(f.w.picture(Ctl::Image1), c.magShown ? "250x350" : "empty");
    EXPECT_EQ(f.w.picture(Ctl::Image2), c.varShown ? "250x350" : "empty");
    // A failed picture does not keep the menu from showing, so this holds in all the cases.
    for (Ctl m : kMainMenu) EXPECT_TRUE(f.w.visible(m)) << controlName(m);
}

// In noMag the second picture would load, yet Image2 stays empty: the failure of mag.bmp ends the
// loading. badMag makes both fail and still expects one message, the first. In noVar and badVar
// the picture loaded earlier stays in place.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormCreateTest,
    ::testing::Values(PictureCase{"both", PictureLoad::Loaded, PictureLoad::Loaded, {}, true, true},
                      PictureCase{"noMag",
                                  PictureLoad::Missing,
                                  PictureLoad::Loaded,
                                  {"Cannot open file mag.bmp"},
                                  false,
                                  false},
                      PictureCase{"noVar",
                                  PictureLoad::Loaded,
                                  PictureLoad::Missing,
                                  {"Cannot open file Var.bmp"},
                                  true,
                                  false},
                      PictureCase{"badMag",
                                  PictureLoad::Invalid,
                                  PictureLoad::Missing,
                                  {"Bitmap image is not valid"},
                                  false,
                                  false},
                      PictureCase{"badVar",
                                  PictureLoad::Loaded,
                                  PictureLoad::Invalid,
                                  {"Bitmap image is not valid"},
                                  true,
                                  false}),
    [](const auto& info) { return info.param.name; });

TEST(MainMenu, ExitClosesTheWindow) {
    Fixture f;
    f.click(Ctl::Button1);
    EXPECT_TRUE(f.w.closed());
}

// opens holds the controls that the button must show; the same list is checked to be hidden again
// after going back.
struct InfoCase {
    const char* name;
    Ctl button;
    std::vector<Ctl> opens;
};

void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.name;
}

class InfoScreenTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoScreenTest, HidesTheWinnerAndComesBackWithoutIt) {
    const InfoCase& c = GetParam();
    Fixture f;
    f.w.setText(Ctl::Label5, "Player1 выиграл! Поздравляем его со славной победой!");
    // The winner label has to be up before the click, otherwise its hiding would pass without
    // being tested.
    f.showWinner();
    f.click(c.button);
    // This list includes the winner label, while the check after the return uses kMainMenu and
    // tests Label5 by itself, since the menu comes back without it.
    for (Ctl m : kMainMenuWithWinner) EXPECT_FALSE(f.w.visible(m)) << controlName(m);
    for (Ctl o : c.opens) EXPECT_TRUE(f.w.visible(o)) << controlName(o);
    f.click(Ctl::Button5);
    for (Ctl m : kMainMenu) EXPECT_TRUE(f.w.visible(m)) << controlName(m);
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
    for (Ctl o : c.opens) EXPECT_FALSE(f.w.visible(o)) << controlName(o);
}

// Both screens share Button5 as the way back, which lets one test body serve them.
INSTANTIATE_TEST_SUITE_P(
    Screens, InfoScreenTest,
    ::testing::Values(InfoCase{"versions",
                               Ctl::Button4,
                               {Ctl::Memo3, Ctl::Button5, Ctl::StaticText1, Ctl::StaticText2}},
                      InfoCase{"authors", Ctl::Button2, {Ctl::Memo4, Ctl::Button5}}),
    [](const auto& info) { return info.param.name; });

// The tutorial leaves through Nazad, not Button5, so it can't be a case of the test above. One
// click is enough because a fresh game opens it on page 0, where going back leaves.
TEST(InfoScreens, TheTutorialAlsoHidesTheWinner) {
    Fixture f;
    f.showWinner();
    f.click(Ctl::Button3);
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
    f.click(Ctl::Nazad);
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
}

TEST(InfoScreens, LinksAskTheSystemToOpenTheExactUrls) {
    Fixture f;
    f.click(Ctl::Button4);
    f.click(Ctl::StaticText1);
    f.click(Ctl::StaticText2);
    // Exactly two events: opening the versions screen records none, and each link records one. The
    // ASSERT also guards the indexing below.
    ASSERT_EQ(f.w.events().size(), 2u);
    EXPECT_EQ(f.w.events()[0].kind, "open");
    EXPECT_EQ(f.w.events()[0].text, "http://" + makerWebHost() + "/Zuvazuz.html");
    // The Cyrillic subject goes as it is, not percent-encoded.
    EXPECT_EQ(f.w.events()[1].text,
              "mailto:" + makerEmail() + "?x-priority=normal&subject=Тема_письма");
    // Following a link leaves the versions screen open.
    for (Ctl o : kVersionsScreen) EXPECT_TRUE(f.w.visible(o));
}

TEST(InfoScreens, VersionsTextHasFifteenLinesWithTheMakersAddresses) {
    // A new window with no session behind it, so this is the text the control starts with.
    const std::string text = MemoryWindow().caption(Ctl::Memo3);
    // Lines are counted by their line breaks, so the last one counts only if it is ended too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
    // The line breaks on both sides make the search match a whole line, not a part of one.
    EXPECT_NE(text.find("\nинтернете:" + makerWebHost() + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nадрес:" + makerEmail() + "\n"), std::string::npos);
    // The double space and the space before the line break are part of the expected text.
    EXPECT_NE(text.find("\nу вас есть идея  п оповоду игры \n"), std::string::npos);
}

}  // namespace
}  // namespace dolmir
