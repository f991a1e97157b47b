// random_play.h: a seeded random player: it clicks visible controls, types odd nicknames, picks
// classes and the computer's level, presses Esc and the close box now and then, lets the
// computer's paused battle actions come or acts in their pause, checks what must always hold
// after each step, and writes the game down as a replay script with the rolls it drew; the game
// keeps its own record as the window does, on seeds of the computer's choices drawn as the
// window draws them if asked.
#pragma once

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/utf8.h"
#include "shell/edit_limit.h"
#include "shell/layout.h"
#include "shell/memory_window.h"
#include "shell/recorder.h"
#include "shell/screens.h"
#include "shell/session.h"

namespace dolmir::testing {

// Draws from a seeded generator and remembers the draws, so the replay can script them.
class RecordingRolls : public RollSource {
  public:
    explicit RecordingRolls(std::uint32_t seed) : gen_(seed) {}
    void reseedFromClock() override {}
    int roll() override {
        const int r = static_cast<int>(gen_() % 101u);
        drawn.push_back(r);
        return r;
    }
    std::vector<int> drawn;

  private:
    std::mt19937 gen_;
};

inline std::string randomName(std::mt19937& rng) {
    // Besides markup and control characters, bytes that are not UTF-8 (a stray byte, a cut-off
    // sequence, an overlong form, a surrogate) and the Unicode line separators.
    static const std::vector<std::string> pieces = {"",
                                                    " ",
                                                    "   ",
                                                    "Player1",
                                                    "Игрок",
                                                    "Ёжик в тумане",
                                                    "<b>x</b>",
                                                    "<i>",
                                                    "&amp;",
                                                    "a&b",
                                                    "\t",
                                                    "\x01\x02",
                                                    "\x1b[31m",
                                                    "\\n",
                                                    "%s%d",
                                                    "\"quoted\"",
                                                    "日本",
                                                    "\xff",
                                                    "\xd0",
                                                    "\xe2\x82",
                                                    "\xc0\xaf",
                                                    "\xed\xa0\x80",
                                                    "\xef\xbb\xbf",
                                                    "\u2028\u2029\x7f",
                                                    "\n",
                                                    "\r\n",
                                                    "\r",
                                                    "\nclick Button1\nrolls 5\n",
                                                    "\xc2\x85\xc2\x9b"};
    std::string name;
    const int parts = static_cast<int>(rng() % 4);
    for (int i = 0; i < parts; ++i) name += pieces[rng() % pieces.size()];
    if (rng() % 50 == 0)
        name = std::string(5000 + rng() % 5000, 'W');
    // The longest names the boxes take, some over it, and one letter under stacked marks.
    switch (rng() % 100) {
        case 0:
            name = std::string(kEditMaxLength - 1 + rng() % 3, 'W');
            break;
        case 1:
            name = "a";
            for (size_t i = rng() % kEditMaxLength; i > 0; --i) name += "\xCC\x81";
            break;
        default:
            break;
    }
    return name;
}

class RandomPlayer {
  public:
    // With `drawSeeds` the game draws a seed of the computer's choices for each game, as the
    // window does, from a generator of its own.
    explicit RandomPlayer(std::uint32_t seed, bool drawSeeds = false)
        : rng_(seed), rolls_(seed * 7919u + 1), seeds_(seed) {
        // The computer's battle actions wait, as for the window's timer, so that the player
        // can act in their pause.
        session_.setPace(Pace::Waits);
        if (drawSeeds)
            session_.drawComputerSeeds([this] { return seeds_(); });
        recorder_.emplace(record_, s_.computerSeed);
        session_.setRecorder(&*recorder_);
        session_.create();
        if (s_.computerSeed)
            script_ << seedCommand(*s_.computerSeed) << "\n";
        script_ << "pace script\n";
    }
    ~RandomPlayer() { session_.setRecorder(nullptr); }
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Plays up to `clicks` random actions, fewer if the window closes; returns what went wrong,
    // or an empty string.
    std::string play(int clicks) {
        while (done_ < clicks && !w_.closed()) {
            std::string fault = step();
            if (!fault.empty())
                return fault;
        }
        return {};
    }

    int done() const { return done_; }

    int battles = 0;
    int meleeClicks = 0;

    std::string script() const { return script_.str(); }
    // The game's own record so far, as the window writes it.
    std::string record() const { return record_.str(); }
    const GameState& state() const { return s_; }

  private:
    // Rolls the last step drew, on the script line before it.
    void writeRolls() {
        if (!rolls_.drawn.empty()) {
            script_ << "rolls";
            for (int r : rolls_.drawn) script_ << " " << r;
            script_ << "\n";
        }
    }

    std::string step() {
        // The log only grows by appends: its length and its last characters tell if it lost text.
        const std::string& log = w_.caption(Ctl::Memo1);
        const size_t logBefore = log.size();
        const std::string tailBefore = log.substr(logBefore - std::min<size_t>(logBefore, 64));
        rolls_.drawn.clear();
        // The window's timer runs out, mostly; otherwise the player acts in the pause.
        if (const auto due = session_.computerActWaiting(); due && rng_() % 4 != 0) {
            session_.playComputerAct(*due);
            writeRolls();
            script_ << "computer " << scriptCommand(*due) << "\n";
            ++done_;
            return check(s_.screen == Screen::Battle ? Ctl::Golova : Ctl::Newgame, logBefore,
                         tailBefore);
        }
        // Esc and the close box, rarely: both may end the game.
        if (const unsigned key = rng_() % 400; key < 2) {
            if (key == 0) {
                session_.pressEscape();
                script_ << "key Esc\n";
            } else {
                session_.pressCloseBox();
                script_ << "close\n";
            }
            ++done_;
            return check(Ctl::Newgame, logBefore, tailBefore);
        }
        std::vector<Ctl> shown;
        for (const ControlSpec& row : layoutTable()) {
            if (w_.visible(row.id))
                shown.push_back(row.id);
        }
        const Ctl c = shown[rng_() % shown.size()];
        ++done_;
        const Kind kind = layoutRow(c).kind;
        if (kind == Kind::Edit) {
            const std::string name = randomName(rng_);
            w_.type(c, name);
            session_.type(c, w_.text(c));
            script_ << typeCommand(std::string(controlName(c)), name) << "\n";
            return {};
        }
        if (kind == Kind::RadioGroup) {
            if (!w_.enabled(c)) {  // a computer hero's class list: nobody can select in it
                --done_;
                return {};
            }
            const int item = static_cast<int>(rng_() % layoutRow(c).items.size());
            w_.select(c, item);
            session_.select(c, item);
            script_ << "select " << controlName(c) << " " << item << "\n";
            return {};
        }
        // Esc and the exit end the process; keep them rare so games get played.
        if (c == Ctl::Button1 && rng_() % 20 != 0) {
            --done_;
            return {};
        }
        const std::optional<std::uint64_t> seedBefore = s_.computerSeed;
        session_.click(c);
        if (s_.computerSeed != seedBefore)  // a new game's own seed
            script_ << seedCommand(*s_.computerSeed) << "\n";
        writeRolls();
        script_ << "click " << controlName(c) << "\n";
        if (std::find(kZoneButtons.begin(), kZoneButtons.end(), c) != kZoneButtons.end()) {
            ++meleeClicks;
        }
        if (c == Ctl::KonecShop1 && s_.shopHero == 2 && w_.visible(Ctl::Golova))
            ++battles;
        return check(c, logBefore, tailBefore);
    }

    std::string check(Ctl clicked, size_t logBefore, const std::string& tailBefore) const {
        std::ostringstream why;
        for (int n = 1; n <= 2; ++n) {
            const chel& h = s_.hero(Hero::of(n));
            if (h.artCount < 0 || h.artCount > 6)
                why << "p" << n << ".artCount " << h.artCount << "; ";
            for (int k = 0; k < 6; ++k) {
                const int a = h.Art[static_cast<size_t>(k)];
                if (a < 0 || a > 21 || (k < h.artCount && a == 0)) {
                    why << "p" << n << ".Art[" << k << "] " << a << "; ";
                }
            }
            if (h.dengi < 0)
                why << "p" << n << ".dengi " << h.dengi << "; ";
            if (h.lastSpell < 0 || h.lastSpell > 8)
                why << "p" << n << ".lastSpell; ";
            if (toValidUtf8(h.Name) != h.Name)
                why << "p" << n << ".Name is not UTF-8; ";
        }
        if (s_.hod != 1 && s_.hod != 2)
            why << "hod " << s_.hod << "; ";
        if (!oneScreen())
            why << "controls of more than one screen on show; ";
        for (const ControlSpec& row : layoutTable()) {
            if (row.fixedText && w_.caption(row.id) != row.text)
                why << controlName(row.id) << " of a fixed text shows another; ";
        }
        const std::string& log = w_.caption(Ctl::Memo1);
        if (log.size() < logBefore ||
            log.compare(logBefore - tailBefore.size(), tailBefore.size(), tailBefore) != 0) {
            why << "the battle log lost text; ";
        }
        const bool battleClick =
            std::find(kZoneButtons.begin(), kZoneButtons.end(), clicked) != kZoneButtons.end() ||
            std::find(kActionButtons.begin(), kActionButtons.end(), clicked) !=
                kActionButtons.end();
        if (battleClick) {
            const Ctl hpGauge[] = {Ctl::CGauge1, Ctl::CGauge3};
            const Ctl mpGauge[] = {Ctl::CGauge2, Ctl::CGauge4};
            const Ctl hpLabel[] = {Ctl::HarHP1, Ctl::HarHP2};
            const Ctl mpLabel[] = {Ctl::HarMP1, Ctl::HarMP2};
            for (int n = 1; n <= 2; ++n) {
                const chel& h = s_.hero(Hero::of(n));
                const size_t i = static_cast<size_t>(n - 1);
                if (h.HP < 0 || h.MP < 0)
                    why << "p" << n << " HP/MP below 0; ";
                if (w_.gaugeProgress(hpGauge[i]) != clampGauge(h.HP, w_.gaugeMax(hpGauge[i])) ||
                    w_.gaugeProgress(mpGauge[i]) != clampGauge(h.MP, w_.gaugeMax(mpGauge[i]))) {
                    why << "p" << n << " gauges do not show HP/MP; ";
                }
                if (w_.caption(hpLabel[i]) != num(h.HP) || w_.caption(mpLabel[i]) != num(h.MP)) {
                    why << "p" << n << " labels do not show HP/MP; ";
                }
            }
        }
        return why.str();
    }

    bool oneScreen() const {
        std::vector<Ctl> shown;
        for (const ControlSpec& row : layoutTable()) {
            if (w_.visible(row.id))
                shown.push_back(row.id);
        }
        if (shown.empty())
            return false;
        for (const ScreenSet& screen : screens()) {
            const std::set<Ctl> members(screen.controls.begin(), screen.controls.end());
            if (std::all_of(shown.begin(), shown.end(), [&](Ctl c) { return members.count(c); })) {
                return true;
            }
        }
        return false;
    }

    std::mt19937 rng_;
    MemoryWindow w_;
    RecordingRolls rolls_;
    Session session_{w_, rolls_};
    const GameState& s_ = session_.state();
    std::ostringstream script_;
    std::ostringstream record_;
    std::mt19937_64 seeds_;
    std::optional<Recorder> recorder_;
    int done_ = 0;
};

}  // namespace dolmir::testing
