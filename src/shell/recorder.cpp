// recorder.cpp: moves as replay script lines.
#include "shell/recorder.h"

#include <algorithm>

#include "shell/routes.h"

namespace dolmir {

std::string scriptCommand(const Move& m) {
    switch (m.act) {
        case Act::Name:
            return {};
        case Act::ChooseClass:
            return "select " + std::string(controlName(classList(m.hero))) + " " +
                   std::to_string(m.n);
        case Act::ComputerLevel:
            return "select " + std::string(controlName(Ctl::ComputerLevel)) + " " +
                   std::to_string(m.n);
        case Act::Escape:
            return "key Esc";
        case Act::CloseBox:
            return "close";
        default:
            break;
    }
    if (const auto c = clickOfMove(m))
        return "click " + std::string(controlName(*c));
    return {};
}

Recorder::~Recorder() {
    writeTyping();
    out_.flush();
}

void Recorder::writeTyping() {
    for (int n : typedHeroes_) {
        out_ << "type " << controlName(nameBox(Hero::of(n))) << ' '
             << typed_[static_cast<size_t>(n - 1)] << '\n';
    }
    typedHeroes_.clear();
}

void Recorder::writeLast() {
    if (!last_->rolls.empty()) {
        out_ << "rolls";
        for (int r : last_->rolls) out_ << ' ' << r;
        out_ << '\n';
    }
    if (!last_->command.empty())
        out_ << last_->command << '\n';
    out_.flush();
}

void Recorder::record(const Move& m, const std::vector<int>& rolls) {
    if (m.act == Act::Name) {
        const int n = m.hero.number();
        if (std::find(typedHeroes_.begin(), typedHeroes_.end(), n) == typedHeroes_.end())
            typedHeroes_.push_back(n);
        typed_[static_cast<size_t>(n - 1)] = m.text;
        return;
    }
    writeTyping();
    last_ = Written{out_.tellp(), rolls, scriptCommand(m)};
    writeLast();
}

void Recorder::recordComputerRolls(const std::vector<int>& rolls) {
    if (rolls.empty())
        return;
    // Typing since the player's last move is still unwritten, so that move's lines are the
    // last in the stream, and longer rolls overwrite them whole.
    if (last_ && last_->at != std::streampos(-1)) {
        last_->rolls.insert(last_->rolls.end(), rolls.begin(), rolls.end());
        out_.seekp(last_->at);
        writeLast();
        return;
    }
    // A stream that cannot go back: the rolls come after the move, and the record plays the
    // computer's act on rolls of its own.
    last_ = Written{out_.tellp(), rolls, {}};
    writeLast();
}

}  // namespace dolmir
