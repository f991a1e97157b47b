// script_runner.cpp: the replay script language: click, key, close, type, select, rolls, dump,
// get, hint and state.
#include "script_runner.h"

#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "game/state_dump.h"
#include "game/unescape.h"
#include "shell/layout.h"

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

bool parseInt(const std::string& s, int& out) {
    if (s.empty())
        return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

Ctl control(const std::string& name) {
    Ctl c{};
    if (!controlByName(name, c))
        throw ScriptFault("no control named '" + name + "'");
    return c;
}

Ctl controlOfKind(const std::string& name, Kind kind, const char* what) {
    const Ctl c = control(name);
    if (layoutRow(c).kind != kind)
        throw ScriptFault("'" + name + "' is not " + what);
    return c;
}

void noArguments(const std::string& command, const std::string& rest) {
    if (!rest.empty())
        throw ScriptFault("'" + command + "' takes no argument");
}

std::string line(Ctl c, const std::string& text) {
    // A check box prints its caption, a tab and 1 or 0: that tab is not the caption's.
    if (layoutRow(c).kind == Kind::Check) {
        const size_t tab = text.rfind('\t');
        return std::string(controlName(c)) + "\t" + escapeForPrint(text.substr(0, tab)) +
               text.substr(tab) + "\n";
    }
    return std::string(controlName(c)) + "\t" + escapeForPrint(text) + "\n";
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
            if (!target_.shown(c))
                throw ScriptFault("'" + rest + "' is hidden");
            target_.click(c);
        } else if (command == "key") {
            if (rest != "Esc")
                throw ScriptFault("unknown key '" + rest + "'");
            target_.pressEscape();
        } else if (command == "close") {
            noArguments(command, rest);
            target_.pressCloseBox();
        } else if (command == "type") {
            const auto [name, text] = splitFirst(rest);
            target_.type(controlOfKind(name, Kind::Edit, "an edit box"), text);
        } else if (command == "select") {
            select(rest);
        } else if (command == "type-escaped") {
            const auto [name, escaped] = splitFirst(rest);
            const std::optional<std::string> text = unescapeText(escaped);
            if (!text)
                throw ScriptFault("a bad escape in the text for '" + name + "'");
            target_.type(controlOfKind(name, Kind::Edit, "an edit box"), *text);
        } else if (command == "rolls") {
            rolls(rest);
        } else if (command == "pace") {
            if (rest != "script")
                throw ScriptFault("unknown pace '" + rest + "'");
            target_.holdComputer();
        } else if (command == "computer") {
            computerAct(rest);
        } else if (command == "dump") {
            noArguments(command, rest);
            for (const ControlSpec& row : layoutTable()) {
                if (target_.shown(row.id))
                    out_ << line(row.id, target_.shownText(row.id));
            }
        } else if (command == "get") {
            const Ctl c = control(rest);
            out_ << line(c, target_.shownText(c));
        } else if (command == "hint") {
            const Ctl c = control(rest);
            out_ << line(c, target_.shownHint(c));
        } else if (command == "state") {
            noArguments(command, rest);
            out_ << dumpState(target_.state());
        } else {
            throw ScriptFault("unknown command '" + command + "'");
        }
        return printEvents();
    }

    // Prints what happened since the last command; false once the window has closed.
    bool printEvents() {
        for (const ReplayEvent& e : target_.takeEvents()) {
            if (e.kind == "closed") {
                out_ << "closed\n";
                return false;
            }
            out_ << e.kind << "\t" << escapeForPrint(e.text) << "\n";
        }
        return true;
    }

  private:
    void select(const std::string& rest) {
        const auto [name, number] = splitFirst(rest);
        const Ctl c = controlOfKind(name, Kind::RadioGroup, "a radio group");
        int item = 0;
        if (!parseInt(number, item) || item < 0 ||
            item >= static_cast<int>(layoutRow(c).items.size())) {
            throw ScriptFault("no item '" + number + "' in '" + name + "'");
        }
        target_.select(c, item);
    }

    // A record's battle action of the computer, where it took effect in the game.
    void computerAct(const std::string& expected) {
        const std::string due = target_.playComputerAct(expected);
        if (due.empty())
            throw ScriptFault("no act of the computer waits");
        if (due != expected)
            throw ScriptFault("the computer's act is '" + due + "', not '" + expected + "'");
    }

    void rolls(const std::string& rest) {
        std::istringstream words(rest);
        std::string word;
        std::vector<int> queued;
        while (words >> word) {
            int r = 0;
            if (!parseInt(word, r) || r < 0 || r > 100) {
                throw ScriptFault("a roll must be a whole number 0..100, not '" + word + "'");
            }
            queued.push_back(r);
        }
        if (queued.empty())
            throw ScriptFault("'rolls' needs at least one number");
        for (int r : queued) target_.queueRoll(r);
    }

    std::ostream& out_;
    ReplayTarget& target_;
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& err, ReplayTarget& target) {
    Runner runner(out, target);
    if (!runner.printEvents())
        return 0;  // what the window's creation reported
    std::string text;
    std::int64_t number = 0;  // scripts of more than 2^31 lines are played too
    while (std::getline(script, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();  // CRLF scripts
        if (text.find_first_not_of(" \t") == std::string::npos || text[0] == '#')
            continue;
        const auto [command, rest] = splitFirst(text);
        try {
            if (!runner.run(command, rest))
                break;
        } catch (const ScriptFault& fault) {
            out.flush();
            err << "line " << number << ": " << escapeForPrint(fault.what()) << "\n";
            return kScriptError;
        }
    }
    out.flush();
    // A read error, a folder given as the script or a line too long to hold ends the reading
    // as the end of the script would; only the stream's state tells them apart.
    if (script.bad()) {
        err << "line " << number + 1 << ": cannot read script\n";
        return kScriptError;
    }
    return 0;
}

}  // namespace dolmir
