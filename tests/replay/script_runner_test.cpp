// script_runner_test.cpp: the replay script language on the in-memory window.
#include "script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_target.h"
#include "shell/maker.h"

namespace dolmir {
namespace {

struct Played {
    int status;
    std::string out, err;
};

Played play(const std::string& script, MemoryTarget& target) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = runScript(in, out, err, target);
    return {status, out.str(), err.str()};
}

Played play(const std::string& script) {
    MemoryTarget target;
    return play(script, target);
}

TEST(ReplayScript, PrintsControlsEventsAndClosing) {
    const Played r = play(
        "# a comment\n\nget Label4\nclick Button4\nclick StaticText1\nhint Label5\n"
        "get ChooseHero1\nget CGauge1\nget Image1\nclick Button5\nkey Esc\nget Label4\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Label4\tВерсия 1.02\n"
              "open\thttp://" +
                  makerWebHost() +
                  "/Zuvazuz.html\n"
                  "Label5\tПоздравляем\n"
                  "ChooseHero1\t\\t0\n"
                  "CGauge1\t0/100\n"
                  "Image1\t250x350\n"
                  "closed\n");
}

TEST(ReplayScript, DumpListsOnlyVisibleControlsInLayoutOrder) {
    const Played r = play("click Button2\ndump\n");
    EXPECT_EQ(r.out.rfind("Button5\tНазад\nMemo4\t", 0), 0u);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\t'), 2);
}

TEST(ReplayScript, TypeTakesEverythingAfterTheBlankAndSelectSetsTheItem) {
    MemoryTarget t;
    const Played r = play(
        "type EditName1  two  blanks \ntype EditName2\nselect ChooseHero2 6\n"
        "get EditName1\nget EditName2\n",
        t);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "EditName1\t two  blanks \nEditName2\t\n");
    EXPECT_EQ(t.window.selectedIndex(Ctl::ChooseHero2), 6);
}

TEST(ReplayScript, RollsAreQueuedInOrder) {
    MemoryTarget t;
    ASSERT_EQ(play("rolls 0 100 50\nrolls 7\n", t).status, 0);
    EXPECT_EQ(t.rolls.roll(), 0);
    EXPECT_EQ(t.rolls.roll(), 100);
    EXPECT_EQ(t.rolls.roll(), 50);
    EXPECT_EQ(t.rolls.roll(), 7);
}

TEST(ReplayScript, CloseBoxEndsTheScript) {
    const Played r = play("close\nget Label4\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "closed\n");
}

TEST(ReplayScript, FaultsNameTheLineAndStopWithStatusTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"click Nowhere\n", "line 1: "},
        {"get Label4\nclick Savenames\n", "line 2: "},  // exists but hidden
        {"\n# x\nkey Enter\n", "line 3: "},
        {"type Label4 x\n", "line 1: "},
        {"select ChooseHero1 7\n", "line 1: "},
        {"select ChooseHero1 x\n", "line 1: "},
        {"rolls 101\n", "line 1: "},
        {"rolls -1\n", "line 1: "},
        {"rolls\n", "line 1: "},
        {"jump\n", "line 1: "},
        {"hint Nothing\n", "line 1: "},
    };
    for (const auto& [script, prefix] : cases) {
        const Played r = play(script);
        EXPECT_EQ(r.status, kScriptError) << script;
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << script << " -> " << r.err;
    }
    EXPECT_EQ(play("get Label4\nclick Savenames\n").out, "Label4\tВерсия 1.02\n");
}

TEST(ReplayScript, MissingPictureIsReportedBeforeTheFirstCommand) {
    MemoryTarget t;
    t.window.setPictureResult("mag.bmp", PictureLoad::Missing);
    t.session.create();  // a second window creation, now without the picture
    const Played r = play("get Image2\n", t);
    EXPECT_EQ(r.out, "error\tCannot open file mag.bmp\nImage2\t250x350\n");
}

}  // namespace
}  // namespace dolmir
