// recorder.cpp: moves as replay script lines.
#include "shell/recorder.h"

#include <algorithm>

#include "shell/routes.h"

namespace dolmir {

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

void Recorder::record(const Move& m, const std::vector<int>& rolls) {
    if (m.act == Act::Name) {
        const int n = m.hero.number();
        if (std::find(typedHeroes_.begin(), typedHeroes_.end(), n) == typedHeroes_.end())
            typedHeroes_.push_back(n);
        typed_[static_cast<size_t>(n - 1)] = m.text;
        return;
    }
    writeTyping();
    if (!rolls.empty()) {
        out_ << "rolls";
        for (int r : rolls) out_ << ' ' << r;
        out_ << '\n';
    }
    if (m.act == Act::ChooseClass) {
        out_ << "select " << controlName(classList(m.hero)) << ' ' << m.n << '\n';
    } else if (m.act == Act::Escape) {
        out_ << "key Esc\n";
    } else if (m.act == Act::CloseBox) {
        out_ << "close\n";
    } else if (const auto c = clickOfMove(m)) {
        out_ << "click " << controlName(*c) << '\n';
    }
    out_.flush();
}

}  // namespace dolmir
