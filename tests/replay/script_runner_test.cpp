// script_runner_test.cpp: the replay script language on the in-memory window.
#include "script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <tuple>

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

// True when `printed` holds no control character but the line breaks and the tabs that
// separate the fields.
bool plainPrint(const std::string& printed) {
    return std::none_of(printed.begin(), printed.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return (b < 0x20 && ch != '\n' && ch != '\t') || b == 0x7f;
    });
}

TEST(ReplayScript, PrintsControlCharactersEscapedEverywhere) {
    struct Case {
        const char* script;
        const char* out;  // a part of what is printed
        const char* err;
    };
    const Case cases[] = {
        {"type EditName1 \x1b[2J\x7f\u2028!\nget EditName1\n", "EditName1\t\\x1b[2J\\x7f\\u2028!\n",
         ""},
        {"click Newgame\nclick gold200\ntype EditName2 \x1b]0;x\x07\r\x01\ndump\n",
         "\nEditName2\t\\x1b]0;x\\x07\\r\\x01\n", ""},
        {"click \x1b[31m\n", "", "line 1: no control named '\\x1b[31m'\n"},
        {"select ChooseHero1 \x01\n", "", "line 1: no item '\\x01' in 'ChooseHero1'\n"},
        {"key \u2029\n", "", "line 1: unknown key '\\u2029'\n"},
        {"click Newgame\nclick gold200\ntype EditName1 \x01\\\x1b\ntype EditName2 \u2028\n"
         "click Savenames\nstate\n",
         "p1.Name=\\x01\\\\\\x1b\n", ""},
        {"click Newgame\nclick gold200\ntype EditName2 \u2028\nclick Savenames\nstate\n",
         "\np2.Name=\\u2028\n", ""},
    };
    for (const Case& c : cases) {
        const Played r = play(c.script);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.script << " -> " << r.out;
        EXPECT_EQ(r.err, c.err) << c.script;
        EXPECT_TRUE(plainPrint(r.out + r.err)) << c.script;
    }
}

TEST(ReplayScript, TypedTextIsTakenAsUtf8) {
    MemoryTarget t;
    const Played r = play(
        "type EditName1 a\xff"
        "b\xc3\ntype EditName2 Ёж\xed\xa0\x80\n",
        t);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(t.window.caption(Ctl::EditName1), "a\uFFFDb\uFFFD");
    EXPECT_EQ(t.window.caption(Ctl::EditName2), "Ёж\uFFFD\uFFFD\uFFFD");
}

// Hands out `text`, then fails as a read error does.
class FailingScript : public std::streambuf {
  public:
    explicit FailingScript(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string text_;
};

TEST(ReplayScript, AScriptThatCannotBeReadIsAScriptError) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", "", "line 1: cannot read script\n"},
        {"get Label4\n\n", "Label4\tВерсия 1.02\n", "line 3: cannot read script\n"},
        {"get Label4\nget Lab", "Label4\tВерсия 1.02\n", "line 2: cannot read script\n"},
    };
    for (const auto& [text, out, err] : cases) {
        FailingScript buffer(text);
        std::istream in(&buffer);
        std::ostringstream printed, errors;
        MemoryTarget t;
        EXPECT_EQ(runScript(in, printed, errors, t), kScriptError) << text;
        EXPECT_EQ(printed.str(), out) << text;
        EXPECT_EQ(errors.str(), err) << text;
    }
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
