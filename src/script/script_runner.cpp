// script_runner.cpp: the replay script language: click, key, close, type, select, check, rolls,
// pace, computer, dump, get, hint and state.
#include "script/script_runner.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "game/printed_text.h"
#include "game/rolls.h"
#include "game/state_dump.h"
#include "script/line_reader.h"
#include "shell/layout.h"
#include "shell/routes.h"

namespace dolmir {

namespace {

// A faulty script line; the runner reports it with its line number.
struct ScriptFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits "word rest" at the first blank; rest is empty when there is none.
std::pair<std::string, std::string> splitFirst(const std::string& s) {
    const size_t blank = s.find(' ');
    if (blank == std::string::npos)
        return {s, ""};
    return {s.substr(0, blank), s.substr(blank + 1)};
}

// The number of acts a match's log message names before its act (`# after N by host` or
// `guest`, its first line); none for any other line.
std::optional<std::uint64_t> actsBefore(const std::string& line) {
    constexpr std::string_view head = "# after ";
    if (line.rfind(head, 0) != 0)
        return std::nullopt;
    const size_t blank = line.find(' ', head.size());
    if (blank == std::string::npos || blank == head.size())
        return std::nullopt;
    const std::string_view by = std::string_view(line).substr(blank);
    if (by != " by host" && by != " by guest")
        return std::nullopt;
    std::uint64_t n = 0;
    const auto [ptr, ec] = std::from_chars(line.data() + head.size(), line.data() + blank, n);
    if (ec != std::errc() || ptr != line.data() + blank)
        return std::nullopt;
    return n;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty())
        return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A name or a word of the line in a fault, which is escaped as a whole when it is printed.
std::string quoted(const std::string& text) {
    return "'" + shortForPrint(text) + "'";
}

Ctl control(const std::string& name) {
    Ctl c{};
    if (!controlByName(name, c))
        throw ScriptFault("no control named " + quoted(name));
    return c;
}

Ctl controlOfKind(const std::string& name, Kind kind, const char* what) {
    const Ctl c = control(name);
    if (layoutRow(c).kind != kind)
        throw ScriptFault(quoted(name) + " is not " + what);
    return c;
}

void noArguments(const std::string& command, const std::string& rest) {
    if (!rest.empty())
        throw ScriptFault(quoted(command) + " takes no argument");
}

std::string line(Ctl c, const std::string& text) {
    return std::string(controlName(c)) + "\t" + escapeForPrint(text) + "\n";
}

// What `get` and `dump` print of a control.
std::string shownLine(const ReplayTarget& target, Ctl c) {
    const std::string text = target.shownText(c);
    // A check box shows its caption, a tab and 1 or 0: that tab is not the caption's.
    const size_t tab = text.rfind('\t');
    if (layoutRow(c).kind != Kind::Check || tab == std::string::npos)
        return line(c, text);
    return std::string(controlName(c)) + "\t" + escapeForPrint(text.substr(0, tab)) +
           text.substr(tab) + "\n";
}

class Runner {
  public:
    Runner(std::ostream& out, ReplayTarget& target) : out_(out), target_(target) {}

    // Runs one command; false once the window has closed.
    bool run(const std::string& command, const std::string& rest) {
        // Computers that stopped short in a battle that cannot end go on at every command.
        target_.resumeComputer();
        if (!printEvents())
            return false;
        if (command == "click") {
            const Ctl c = control(rest);
            if (const std::optional<Move> m = moveOfClick(c))
                waitForTurn(*m, c);
            if (!target_.shown(c))
                throw ScriptFault(quoted(rest) + " is hidden");
            target_.click(c);
            waitForPart();
        } else if (command == "key") {
            if (rest != "Esc")
                throw ScriptFault("unknown key " + quoted(rest));
            target_.pressEscape();
        } else if (command == "close") {
            noArguments(command, rest);
            target_.pressCloseBox();
        } else if (command == "type") {
            const auto [name, text] = splitFirst(rest);
            type(controlOfKind(name, Kind::Edit, "an edit box"), text);
        } else if (command == "select") {
            select(rest);
        } else if (command == "check") {
            check(rest);
        } else if (command == "type-escaped") {
            const auto [name, escaped] = splitFirst(rest);
            const std::optional<std::string> text = unescapeText(escaped);
            if (!text)
                throw ScriptFault("a bad escape in the text for " + quoted(name));
            type(controlOfKind(name, Kind::Edit, "an edit box"), *text);
        } else if (command == "forfeit") {
            if (rest != "1" && rest != "2")
                throw ScriptFault("a forfeit names hero 1 or 2, not " + quoted(rest));
            target_.forfeit(Hero::of(rest == "1" ? 1 : 2));
        } else if (command == "rolls") {
            // Between two machines the rolls are drawn from both sides' secrets.
            if (!target_.twoMachines())
                rolls(rest);
        } else if (command == "sync") {
            noArguments(command, rest);
            meet();
        } else if (command == "pace") {
            if (rest != "script")
                throw ScriptFault("unknown pace " + quoted(rest));
            target_.holdComputer();
        } else if (command == "computer") {
            const auto [word, number] = splitFirst(rest);
            if (word == "seed")
                computerSeed(number);
            else
                computerAct(rest);
        } else if (command == "dump") {
            noArguments(command, rest);
            for (const ControlSpec& row : layoutTable()) {
                if (target_.shown(row.id))
                    out_ << shownLine(target_, row.id);
            }
        } else if (command == "get") {
            out_ << shownLine(target_, control(rest));
        } else if (command == "hint") {
            const Ctl c = control(rest);
            out_ << line(c, target_.shownHint(c));
        } else if (command == "state") {
            noArguments(command, rest);
            out_ << dumpState(target_.state());
        } else {
            throw ScriptFault("unknown command " + quoted(command));
        }
        return printEvents();
    }

    // Prints what happened since the last command; false once the window has closed. Between
    // two machines what is printed goes out at once: the other side's player may be waiting
    // for it.
    bool printEvents() {
        for (const ReplayEvent& e : target_.takeEvents()) {
            if (e.kind == "closed") {
                out_ << "closed\n";
                return false;
            }
            out_ << e.kind << "\t" << escapeForPrint(e.text) << "\n";
        }
        if (target_.twoMachines())
            out_.flush();
        return true;
    }

    // The two scripts meet: the next meeting point, also at the end of a script, where each
    // side serves the other's last acts. A fault when the other side did not come to it.
    void meet() {
        if (!target_.twoMachines())
            return;
        const std::uint64_t k = ++meetings_;
        std::string why;
        if (!waitUntil([this, k] { return target_.met(k); }, why))
            throw ScriptFault(why);
    }

  private:
    // Waits for the other side, printing its acts as they come.
    bool waitUntil(const std::function<bool()>& ready, std::string& why) {
        return target_.waitUntil(
            [this, &ready] {
                printEvents();
                return ready();
            },
            why);
    }

    // Between two machines a command waits until its move is this side's to make, as the
    // other side's acts come.
    void waitForTurn(const Move& m, Ctl c) {
        if (!target_.twoMachines())
            return;
        std::string why;
        if (!waitUntil([this, &m, c] { return target_.shown(c) && target_.mine(m); }, why))
            throw ScriptFault(why);
    }
    // ... and then until the other side has done its part of it.
    void waitForPart() {
        if (!target_.twoMachines())
            return;
        std::string why;
        if (!waitUntil([this] { return target_.settled(); }, why))
            throw ScriptFault(why);
    }

    void type(Ctl box, const std::string& text) {
        if (const std::optional<Hero> h = heroOfNameBox(box))
            waitForTurn(Move{Act::Name, *h, 0, text}, box);
        target_.type(box, text);
        waitForPart();
    }

    void select(const std::string& rest) {
        const auto [name, number] = splitFirst(rest);
        const Ctl c = controlOfKind(name, Kind::RadioGroup, "a radio group");
        int item = 0;
        if (!parseInt(number, item) || item < 0 ||
            item >= static_cast<int>(layoutRow(c).items.size())) {
            throw ScriptFault("no item " + quoted(number) + " in " + quoted(name));
        }
        if (const std::optional<Hero> h = heroOfClassList(c))
            waitForTurn(move(Act::ChooseClass, *h, item), c);
        if (!target_.enabled(c))
            throw ScriptFault(quoted(name) + " is disabled");
        target_.select(c, item);
        waitForPart();
    }

    // A check box set as the settings kept from the last launch set it, before any move.
    void check(const std::string& rest) {
        const auto [name, state] = splitFirst(rest);
        const Ctl c = controlOfKind(name, Kind::Check, "a check box");
        if (state != "0" && state != "1")
            throw ScriptFault("a check box is 0 or 1, not " + quoted(state));
        target_.check(c, state == "1");
    }

    // A record's battle action of the computer, where it took effect in the game.
    void computerAct(const std::string& expected) {
        const std::string due = target_.playComputerAct(expected);
        if (due.empty())
            throw ScriptFault("no act of the computer waits");
        if (due != expected)
            throw ScriptFault("the computer's act is " + quoted(due) + ", not " + quoted(expected));
    }

    // The seed the game drew for the computer's choices, where it took force.
    void computerSeed(const std::string& number) {
        if (number.empty())
            throw ScriptFault("'computer seed' needs a number");
        if (number.find(' ') != std::string::npos)
            throw ScriptFault("'computer seed' takes one number, not " + quoted(number));
        std::uint64_t seed = 0;
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, seed);
        if (ec != std::errc() || ptr != end) {
            throw ScriptFault("a seed must be a whole number 0.." +
                              std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not " +
                              quoted(number));
        }
        target_.setComputerSeed(seed);
    }

    void rolls(const std::string& rest) {
        std::istringstream words(rest);
        std::string word;
        std::vector<int> queued;
        while (words >> word) {
            int r = 0;
            if (!parseInt(word, r) || r < 0 || r > 100) {
                throw ScriptFault("a roll must be a whole number 0..100, not " + quoted(word));
            }
            queued.push_back(r);
        }
        if (queued.empty())
            throw ScriptFault("'rolls' needs at least one number");
        for (int r : queued) target_.queueRoll(r);
    }

    std::ostream& out_;
    ReplayTarget& target_;
    std::uint64_t meetings_ = 0;
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& err, ReplayTarget& target,
              const ScriptedRolls* rolls) {
    Runner runner(out, target);
    if (!runner.printEvents())
        return 0;  // what the window's creation reported
    // Between two machines the lines are read on a thread of their own.
    std::optional<LineReader> reader;
    std::optional<LineFeed> feed;
    if (target.twoMachines())
        feed.emplace(script, [&target] { target.wake(); });
    else
        reader.emplace(script);
    const auto next = [&](std::string& line) {
        if (reader)
            return reader->next(line);
        // The game with the other side may end while no line comes: the driver ends with it.
        return feed->next(line, [&runner, &target] {
            target.idle();
            runner.printEvents();
            return target.cutShort().empty();
        });
    };
    // A game of two machines that ended before its battle did is no success, wherever the
    // script was: the ending is said as the fault of the line it stopped at.
    std::int64_t number = 0;  // scripts of more than 2^31 lines are played too
    const auto cutShort = [&] {
        const std::string why = target.cutShort();
        if (why.empty())
            return false;
        out.flush();
        err << "line " << number << ": " << escapeForPrint(why) << "\n";
        return true;
    };
    const std::size_t unscriptedBefore = rolls ? rolls->unscripted() : 0;
    bool warned = false;
    // A match's log names each act's place: a second copy of an act, which a store may have
    // taken twice, is passed over up to its state line, as every reader of the log does.
    std::uint64_t placed = 0;
    bool passing = false;
    std::string text;
    for (;;) {
        const Read read = next(text);
        if (read == Read::End)
            break;
        if (read == Read::Stopped) {
            cutShort();
            return kScriptError;
        }
        ++number;
        // A read error, a folder given as the script or a line too long to hold ends the
        // reading as the end of the script would; only the stream's state tells them apart.
        if (read != Read::Line) {
            out.flush();
            err << "line " << number << ": "
                << (read == Read::TooLong ? "line too long" : "cannot read script") << "\n";
            return kScriptError;
        }
        if (cutShort())
            return kScriptError;
        if (passing) {
            passing = text.rfind("# state ", 0) != 0;
            continue;
        }
        if (const auto before = actsBefore(text)) {
            if (*before < placed)
                passing = true;
            else
                ++placed;
            continue;
        }
        if (text.find_first_not_of(" \t") == std::string::npos || text[0] == '#')
            continue;
        const auto [command, rest] = splitFirst(text);
        bool goesOn = false;
        try {
            goesOn = runner.run(command, rest);
        } catch (const ScriptFault& fault) {
            out.flush();
            err << "line " << number << ": " << escapeForPrint(fault.what()) << "\n";
            return kScriptError;
        }
        if (cutShort())
            return kScriptError;
        if (rolls && !warned && rolls->unscripted() > unscriptedBefore) {
            warned = true;
            err << "warning: line " << number
                << ": a roll the script did not give was drawn at random; the replay may differ "
                   "from the game\n";
        }
        if (!goesOn)
            break;
    }
    // Between two machines the script's end is a last meeting point: the other side's last
    // acts may still need this side's part. Once both have come to it, the other side may
    // leave at once: that is the game's end, not an ending to report.
    if (!target.state().closed) {
        if (cutShort())
            return kScriptError;
        try {
            runner.meet();
        } catch (const ScriptFault& fault) {
            out.flush();
            err << "line " << number << ": " << escapeForPrint(fault.what()) << "\n";
            return kScriptError;
        }
    }
    out.flush();
    return 0;
}

}  // namespace dolmir
