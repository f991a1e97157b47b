// recorder.cpp: moves as replay script lines, appended as they take effect.
#include "shell/recorder.h"

#include <algorithm>

#include "computer/turns.h"
#include "game/printed_text.h"
#include "shell/routes.h"

namespace dolmir {

std::string seedCommand(std::uint64_t seed) {
    return "computer seed " + std::to_string(seed);
}

Recorder::Recorder(std::ostream& out, std::optional<std::uint64_t> computerSeed, Opening opening)
    : out_(out) {
    if (opening == Opening::None)
        return;
    if (computerSeed)
        out_ << seedCommand(*computerSeed) << '\n';
    out_ << "pace script\n";
    flush();
}

// Flushing here can still call the write-failure callback, so the stream and whatever the callback
// uses must outlive the recorder.
Recorder::~Recorder() {
    settle();
    writeTyping();
    flush();
}

void Recorder::flush() {
    out_.flush();
    if (!out_ && !failed_) {
        // Set before the callback runs, so a flush from inside it does not report again.
        failed_ = true;
        if (writeFailed_)
            writeFailed_();
    }
}

void Recorder::writeTyping() {
    for (int n : typedHeroes_) {
        out_ << typeCommand(std::string(controlName(nameBox(Hero::of(n)))),
                            typed_[static_cast<size_t>(n - 1)])
             << '\n';
    }
    typedHeroes_.clear();
}

void Recorder::writeRolls(const std::vector<int>& rolls) {
    if (rolls.empty())
        return;
    out_ << "rolls";
    for (int r : rolls) out_ << ' ' << r;
    out_ << '\n';
}

void Recorder::settle() {
    if (!pending_ && rolls_.empty())
        return;
    writeRolls(rolls_);
    rolls_.clear();
    // A move without a script line is held as an empty string: its rolls are written but no blank
    // line follows.
    if (pending_ && !pending_->empty())
        out_ << *pending_ << '\n';
    pending_.reset();
    flush();
}

void Recorder::computerSeed(std::uint64_t seed) {
    // What came before it was played on the seed before it, typing too.
    settle();
    writeTyping();
    out_ << seedCommand(seed) << '\n';
    flush();
}

void Recorder::record(const Move& m, const std::vector<int>& rolls, bool byComputer) {
    if (byComputer) {
        if (!isBattleAct(m)) {
            // It comes again by itself right after the move that made it due.
            rolls_.insert(rolls_.end(), rolls.begin(), rolls.end());
            return;
        }
        // The earlier move and its rolls must go out first, or this action's rolls would appear
        // ahead of them.
        settle();
        writeRolls(rolls);
        out_ << "computer " << scriptCommand(m) << '\n';
        flush();
        return;
    }
    if (m.act == Act::Name) {
        const int n = m.hero.number();
        // Retyping keeps the hero's place and replaces the text: A for hero 1, B for hero 2, then
        // C for hero 1 gives C, then B.
        if (std::find(typedHeroes_.begin(), typedHeroes_.end(), n) == typedHeroes_.end())
            typedHeroes_.push_back(n);
        typed_[static_cast<size_t>(n - 1)] = m.text;
        return;
    }
    // Rolls drawn before it (the computer's class choice as the class choice closes) are drawn
    // again before it in the replay: they stay on its line.
    if (pending_)
        settle();
    writeTyping();
    rolls_.insert(rolls_.end(), rolls.begin(), rolls.end());
    pending_ = scriptCommand(m);
}

}  // namespace dolmir
