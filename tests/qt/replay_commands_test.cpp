// replay_commands_test.cpp: every command that names a control, on a control of every kind, on
// every screen of the real window: each prints or is a clean script error, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qt/in_folder.h"
#include "qt_target.h"
#include "script/script_runner.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

struct Played {
    int status = -1;
    std::string out, err;
    std::string thrown;  // what escaped the runner, which a script must never make happen
};

Played play(ReplayTarget& target, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    Played r;
    try {
        r.status = runScript(in, out, err, target);
    } catch (const std::exception& e) {
        r.thrown = e.what();
    }
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct Way {
    Screen screen;
    const char* name;
    std::string commands;  // from the main menu
};

std::vector<Way> waysToEveryScreen() {
    const std::string nicknames = "click Newgame\nclick gold200\n";
    const std::string training = nicknames + "click Savenames\nclick Saveclases\n";
    std::string shop = training;
    for (int i = 0; i < 20; ++i) shop += "click SilaProkachka1\nclick SilaProkachka2\n";
    shop += "click KonecProkachka\n";
    return {{Screen::MainMenu, "main menu", ""},
            {Screen::Tutorial, "tutorial", "click Button3\n"},
            {Screen::Versions, "versions", "click Button4\n"},
            {Screen::Authors, "authors", "click Button2\n"},
            {Screen::Gold, "gold", "click Newgame\n"},
            {Screen::Nicknames, "nicknames", nicknames},
            {Screen::Classes, "classes", nicknames + "click Savenames\n"},
            {Screen::Training, "training", training},
            {Screen::Shop, "shop", shop},
            {Screen::Battle, "battle", shop + "click KonecShop1\nclick KonecShop1\n"}};
}

std::unique_ptr<QtTarget> windowAt(const Way& way) {
    auto target = std::make_unique<QtTarget>();
    const Played r = play(*target, way.commands);
    EXPECT_EQ(r.status, 0) << way.name << ": " << r.err;
    return target;
}

// A control of each kind shown on the screen and one hidden on it, where there are such.
std::vector<Ctl> controlsOfEveryKind(const ReplayTarget& target) {
    std::vector<Ctl> chosen;
    const auto kindOf = [](Ctl c) { return layoutRow(c).kind; };
    for (const ControlSpec& row : layoutTable()) {
        const bool seen = std::any_of(chosen.begin(), chosen.end(), [&](Ctl c) {
            return kindOf(c) == row.kind && target.shown(c) == target.shown(row.id);
        });
        if (!seen)
            chosen.push_back(row.id);
    }
    return chosen;
}

// What a command does to a control: prints its line, plays, or is refused as a script error.
enum class Outcome { Prints, Plays, Refused };

struct Command {
    const char* name;
    const char* argument;  // after the control's name, if anything
    Outcome (*on)(Kind kind, bool shown);
};

const Command kCommands[] = {
    {"get", "", [](Kind, bool) { return Outcome::Prints; }},
    {"hint", "", [](Kind, bool) { return Outcome::Prints; }},
    {"click", "", [](Kind, bool shown) { return shown ? Outcome::Plays : Outcome::Refused; }},
    {"select", " 0",
     [](Kind kind, bool) { return kind == Kind::RadioGroup ? Outcome::Plays : Outcome::Refused; }},
    {"type", " x",
     [](Kind kind, bool) { return kind == Kind::Edit ? Outcome::Plays : Outcome::Refused; }},
};

// Stops at the first fault: one that shows on one control shows on most of them.
TEST(ReplayCommands, EveryCommandOnEveryKindOfControlPrintsOrIsAScriptError) {
    InFolder here({"mag.bmp", "Var.bmp"});
    for (const Way& way : waysToEveryScreen()) {
        const std::unique_ptr<QtTarget> window = windowAt(way);
        ASSERT_EQ(window->state().screen, way.screen) << way.name;
        for (Ctl c : controlsOfEveryKind(*window)) {
            const std::string name(controlName(c));
            const bool shown = window->shown(c);
            for (const Command& command : kCommands) {
                const Outcome expected = command.on(layoutRow(c).kind, shown);
                const std::string script =
                    std::string(command.name) + " " + name + command.argument + "\n";
                // A click that is played may move the window on: it gets a window of its own.
                std::unique_ptr<QtTarget> own;
                if (expected == Outcome::Plays && std::string(command.name) == "click")
                    own = windowAt(way);
                const Played r = play(own ? *own : *window, script);
                const std::string where =
                    std::string(way.name) + ": " + script + r.out + r.err + r.thrown;
                ASSERT_EQ(r.thrown, "") << where;
                if (expected == Outcome::Refused) {
                    ASSERT_EQ(r.status, kScriptError) << where;
                    ASSERT_TRUE(r.err.starts_with("line 1: '" + name + "' ")) << where;
                    ASSERT_TRUE(r.err.ends_with("\n")) << where;
                    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << where;
                    continue;
                }
                ASSERT_EQ(r.status, 0) << where;
                ASSERT_EQ(r.err, "") << where;
                if (expected == Outcome::Prints) {
                    ASSERT_TRUE(r.out.starts_with(name + "\t")) << where;
                    ASSERT_TRUE(r.out.ends_with("\n")) << where;
                    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace dolmir
