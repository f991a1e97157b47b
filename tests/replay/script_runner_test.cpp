// script_runner_test.cpp: the replay script language on the in-memory window.
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <tuple>

#include "game/rolls.h"
#include "game/utf8.h"
#include "script/memory_target.h"
#include "shell/maker.h"

namespace dolmir {
namespace {

struct Played {
    int status;
    std::string out, err;
};

// The target is the caller's, so what one script leaves in it (queued rolls, typed text) is there
// for the next. The overload below starts each script on a new target.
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
    // Comments, blank lines and clicks that only change the window print nothing. The last `get
    // Label4` leaves no line after "closed", as the script ends with the window. The tab inside
    // ChooseHero1's value is printed as an escape, unlike the one after the name.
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
    // One tab for each of the two controls: a hidden control in the list would add a third.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\t'), 2);
}

TEST(ReplayScript, TypeTakesEverythingAfterTheBlankAndSelectSetsTheItem) {
    MemoryTarget t;
    // Only the first blank after the name separates, so the text keeps its own leading and
    // trailing blanks. With no text at all the box becomes empty.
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
    // Two scripts on one target: the second adds to the queue of the first. 0 and 100 are the ends
    // of the range a roll may have.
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

TEST(ReplayScript, CheckSetsAComputerBoxOnShowOrNot) {
    // The boxes are set before the clicks that show them, then read once they are visible: `check`
    // works on a hidden box, where `click` is a fault.
    const Played r = play(
        "check Computer2 1\ncheck Computer1 0\nclick Newgame\nclick gold200\nget Computer1\n"
        "get Computer2\nget ComputerLevel\ncheck Computer2 0\nget Computer2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Computer1\tИграет компьютер\t0\nComputer2\tИграет компьютер\t1\n"
              "ComputerLevel\tСила компьютера\\t1\nComputer2\tИграет компьютер\t0\n");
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
        {"check Computer1\n", "line 1: a check box is 0 or 1, not ''"},
        {"check Computer2 2\n", "line 1: a check box is 0 or 1, not '2'"},
        {"check Computer2 1 1\n", "line 1: a check box is 0 or 1, not '1 1'"},
        {"check Savenames 1\n", "line 1: 'Savenames' is not a check box"},
        {"check Nowhere 1\n", "line 1: no control named 'Nowhere'"},
    };
    for (const auto& [script, prefix] : cases) {
        const Played r = play(script);
        EXPECT_EQ(r.status, kScriptError) << script;
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << script << " -> " << r.err;
    }
    // What was printed before the fault stays printed.
    EXPECT_EQ(play("get Label4\nclick Savenames\n").out, "Label4\tВерсия 1.02\n");
}

// True when `printed` is well-formed UTF-8 and holds no control character but the line
// breaks and the tabs that separate the fields.
bool plainPrint(const std::string& printed) {
    const bool c0 = std::any_of(printed.begin(), printed.end(), [](char ch) {
        // Where char is signed, the bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto b = static_cast<unsigned char>(ch);
        return (b < 0x20 && ch != '\n' && ch != '\t') || b == 0x7f;
    });
    bool c1 = false;  // U+0080..U+009F, as C2 80..C2 9F
    // Written as i + 1 < size, since size - 1 would wrap round on an empty string. C2 85 is caught
    // here, while C2 A0, the no-break space, is let through.
    for (size_t i = 0; i + 1 < printed.size(); ++i) {
        c1 = c1 || (printed[i] == '\xc2' && static_cast<unsigned char>(printed[i + 1]) < 0xa0);
    }
    // Text that toValidUtf8 leaves unchanged was well-formed already.
    return !c0 && !c1 && toValidUtf8(printed) == printed;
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
        // The C1 controls CSI and NEL, and a lone CSI byte that is no UTF-8 at all.
        {"type EditName1 \u009b2J\u0085\nget EditName1\n", "EditName1\t\\u009b2J\\u0085\n", ""},
        {"click Newgame\nclick gold200\ntype EditName2 \u009d0;x\u009c\ndump\n",
         "\nEditName2\t\\u009d0;x\\u009c\n", ""},
        {"click Newgame\nclick gold200\ntype EditName1 \u009b\nclick Savenames\nstate\n",
         "p1.Name=\\u009b\n", ""},
        {"click \u009b31m\n", "", "line 1: no control named '\\u009b31m'\n"},
        {"key \x9b"
         "31m\xc2\n",
         "", "line 1: unknown key '\\x9b31m\\xc2'\n"},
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
    // The byte FF and the cut-off C3 each become one U+FFFD. In the second name ED A0 80 would
    // encode a surrogate, which UTF-8 forbids, and each of its three bytes is replaced.
    EXPECT_EQ(t.window.caption(Ctl::EditName1), "a\uFFFDb\uFFFD");
    EXPECT_EQ(t.window.caption(Ctl::EditName2), "Ёж\uFFFD\uFFFD\uFFFD");
}

// Hands out `text`, then fails as a read error does.
class FailingScript : public std::streambuf {
  public:
    explicit FailingScript(std::string text) : text_(std::move(text)) {
        // The get area points into `text_`, so it is set on the member after the move and not on
        // the parameter.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    // Called once the text is used up. The istream catches the exception and sets badbit, which is
    // how a reader can tell this from a plain end of file.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string text_;
};

TEST(ReplayScript, AScriptThatCannotBeReadIsAScriptError) {
    // Whole lines before the error are carried out. The cut-off "get Lab" is not run, yet it
    // counts as the line where reading failed.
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
    // Set before create(), which is when the missing picture is noticed. The error is printed
    // ahead of the first command's output, and the script goes on.
    t.window.setPictureResult("mag.bmp", PictureLoad::Missing);
    t.session.create();  // a second window creation, now without the picture
    const Played r = play("get Image2\n", t);
    EXPECT_EQ(r.out, "error\tCannot open file mag.bmp\nImage2\t250x350\n");
}

// The longest line a script may hold, without its line end.
constexpr size_t kLongestLine = 1 << 20;

TEST(ReplayScript, ALineLongerThanOneMebibyteIsAScriptError) {
    // The '#' and 1,048,575 x's make exactly 1,048,576 bytes, and as a comment the line prints
    // nothing.
    const std::string longest = "#" + std::string(kLongestLine - 1, 'x');
    const std::tuple<std::string, int, std::string> cases[] = {
        {longest + "\nget Label5\n", 0, ""},
        {longest + "\r\nget Label5\n", 0, ""},  // a CRLF line end is no part of the line
        {"get Label5\n" + longest, 0, ""},      // the last line, without a line end
        {longest + "x\nget Label5\n", kScriptError, "line 2: line too long\n"},
        {longest + "x\r\nget Label5\n", kScriptError, "line 2: line too long\n"},
        {longest + "\r\r\nget Label5\n", kScriptError, "line 2: line too long\n"},
        {"get Label5\n" + longest + "x", kScriptError, "line 3: line too long\n"},
    };
    for (const auto& [lines, status, err] : cases) {
        const Played r = play("get Label4\n" + lines);
        EXPECT_EQ(r.status, status) << err;
        EXPECT_EQ(r.err, err);
        EXPECT_TRUE(r.out.starts_with("Label4\t")) << r.out;
        // Label5 is printed when the script ran through, or when its `get` stood before the line
        // that was too long.
        EXPECT_EQ(r.out.find("\nLabel5\t") != std::string::npos,
                  status == 0 || lines.starts_with("get"))
            << r.out;
    }
}

// One line of `length` bytes in blocks, counting how many of them were asked for.
class EndlessLine : public std::streambuf {
  public:
    explicit EndlessLine(size_t length) : left_(length) {}
    size_t handedOut = 0;

  protected:
    // The same block is handed out again and again, so a long line costs no memory. The first
    // character is returned without being consumed, as underflow must do; a last block may be
    // shorter.
    int_type underflow() override {
        if (left_ == 0)
            return traits_type::eof();
        const size_t n = std::min(left_, block_.size());
        left_ -= n;
        handedOut += n;
        setg(block_.data(), block_.data(), block_.data() + n);
        return traits_type::to_int_type(block_[0]);
    }

  private:
    size_t left_;
    std::string block_ = std::string(4096, 'x');
};

TEST(ReplayScript, ALongLineIsNotReadPastItsLimit) {
    EndlessLine line(16 * kLongestLine);
    std::istream in(&line);
    std::ostringstream out, err;
    MemoryTarget t;
    EXPECT_EQ(runScript(in, out, err, t), kScriptError);
    EXPECT_EQ(err.str(), "line 1: line too long\n");
    // The limit is 256 blocks of 4096 bytes. Two more are allowed for a reader that works in
    // blocks and stops soon after crossing it, against 4096 blocks in the whole line.
    EXPECT_LE(line.handedOut, kLongestLine + 2 * 4096);
}

TEST(ReplayScript, FaultsQuoteAtMostEightyCharactersOfTheLine) {
    std::string cyrillic, escapes, dots;
    for (int i = 0; i < 200; ++i) cyrillic += "Ж";
    for (int i = 0; i < 50; ++i) escapes += "\x1b";
    for (int i = 0; i < 20; ++i) dots += "\\x1b";
    // Ten bytes under the limit, so that "rolls 1 " and the word still make a line short enough to
    // be read: 8 - 10 leaves it 2 bytes below.
    const std::string word(kLongestLine - 10, 'w'), a80(80, 'a'), w80(80, 'w');
    // The limit counts characters as printed. Ж has two bytes, so 80 of them are 160 bytes; an
    // escape byte prints as four characters, so 20 fit. Exactly 80 are quoted whole, and the 81st
    // brings the dots.
    const std::pair<std::string, std::string> cases[] = {
        {"click " + cyrillic, "line 1: no control named '" + cyrillic.substr(0, 160) + "...'\n"},
        {"get " + escapes, "line 1: no control named '" + dots + "...'\n"},
        {word, "line 1: unknown command '" + w80 + "...'\n"},
        {"key " + a80, "line 1: unknown key '" + a80 + "'\n"},
        {"select ChooseHero1 " + a80 + "b", "line 1: no item '" + a80 + "...' in 'ChooseHero1'\n"},
        {"rolls 1 " + word, "line 1: a roll must be a whole number 0..100, not '" + w80 + "...'\n"},
    };
    for (const auto& [script, err] : cases) {
        const Played r = play(script + "\n");
        EXPECT_EQ(r.status, kScriptError) << err;
        EXPECT_EQ(r.err, err);
    }
}

// From the main menu to hero 1's first battle action, with no roll drawn yet: 47 lines.
std::string wayToBattle() {
    std::string way = "click Newgame\nclick gold200\nclick Savenames\nclick Saveclases\n";
    // 40 lines, which with the 4 before and the 3 after make the 47.
    for (int i = 0; i < 20; ++i) way += "click SilaProkachka1\nclick SilaProkachka2\n";
    return way + "click KonecProkachka\nclick KonecShop1\nclick KonecShop1\n";
}

TEST(ReplayScript, WarnsOnceWhenARollTheScriptDidNotGiveIsDrawn) {
    const std::string warning =
        ": a roll the script did not give was drawn at random; the replay may differ from the "
        "game\n";
    // A melee that misses draws one roll; the battle's lines start at line 48.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"click Grud\nclick Nogi\n", true, "warning: line 48" + warning},
        {"rolls 100\nclick Grud\n# a comment\nclick Nogi\nclick Nogi\n", true,
         "warning: line 51" + warning},
        {"rolls 100 100\nclick Grud\nclick Nogi\n", true, ""},
        {"click Grud\n", false, ""},  // a record being written takes the rolls down
    };
    for (const auto& [battle, watched, err] : cases) {
        MemoryTarget t;
        std::istringstream in(wayToBattle() + battle + "get hodit\n");
        std::ostringstream out, errors;
        // The warning needs the rolls to watch: with a null pointer nothing is reported. It does
        // not fail the script either, so the status is 0 in all cases.
        EXPECT_EQ(runScript(in, out, errors, t, watched ? &t.rolls : nullptr), 0);
        EXPECT_EQ(errors.str(), err) << battle;
        EXPECT_TRUE(out.str().ends_with("\n") && out.str().starts_with("hodit\t")) << out.str();
    }
}

}  // namespace
}  // namespace dolmir
