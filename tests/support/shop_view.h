// shop_view.h: what the shop's characteristic labels must read for a hero, and UTF-8 decoding.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/fixture.h"

namespace dolmir::testing {

struct ShopLabel {
    Ctl label;
    const char* prefix;
    int chel::*value;
};

inline constexpr std::array<ShopLabel, 9> kShopLabels = {{
    {Ctl::hpshop, "HP ", &chel::HP},
    {Ctl::hpregshop, "регенерация HP ", &chel::HPreg},
    {Ctl::atakshop, "атака ", &chel::Atak},
    {Ctl::mpshop, "МР ", &chel::MP},
    {Ctl::mpregshop, "регенерация МР ", &chel::Mpreg},
    {Ctl::bronshop, "защита ", &chel::Bron},
    {Ctl::ispartshop, "использование артефактов ", &chel::ispart},
    {Ctl::tochshop, "точность ", &chel::Toch},
    {Ctl::uclonshop, "уклонение ", &chel::Uclon},
}};

// Each of the nine labels reads its prefix and the hero's current number.
inline void expectShopLabelsShow(const Fixture& f, const chel& h) {
    for (const ShopLabel& l : kShopLabels) {
        EXPECT_EQ(f.w.caption(l.label), l.prefix + std::to_string(h.*l.value))
            << controlName(l.label);
    }
}

// The code points of a UTF-8 text (the game's texts are all well-formed).
inline std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The Latin letters of a text, in order; every other letter must be Cyrillic.
inline std::string latinLetters(const std::string& s) {
    std::string latin;
    for (char32_t cp : codePoints(s)) {
        if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z')) {
            latin.push_back(static_cast<char>(cp));
        }
    }
    return latin;
}

// True when every character outside ASCII is Cyrillic (U+0400..U+04FF).
inline bool onlyAsciiOrCyrillic(const std::string& s) {
    for (char32_t cp : codePoints(s)) {
        if (cp >= 0x80 && (cp < 0x400 || cp > 0x4FF))
            return false;
    }
    return true;
}

}  // namespace dolmir::testing
