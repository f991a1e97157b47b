// shop_screen.cpp: the shop's characteristic labels, its title and money lines, and its tiers.
#include "shop/shop_screen.h"

#include <array>
#include <string>

#include "shop/art_table.h"

namespace dolmir {

namespace {

struct StatLabel {
    Ctl label;
    const char* prefix;
    std::string chel::*mirror;
};

// The two HP prefixes are spelt in Latin letters, the two MP ones in Cyrillic.
constexpr std::array<StatLabel, 9> kStatLabels = {{
    {Ctl::hpshop, "HP ", &chel::HPText},
    {Ctl::hpregshop, "регенерация HP ", &chel::HPregText},
    {Ctl::atakshop, "атака ", &chel::AtakText},
    {Ctl::mpshop, "МР ", &chel::MPText},
    {Ctl::mpregshop, "регенерация МР ", &chel::MpregText},
    {Ctl::bronshop, "защита ", &chel::BronText},
    {Ctl::ispartshop, "использование артефактов ", &chel::ispartText},
    {Ctl::tochshop, "точность ", &chel::TochText},
    {Ctl::uclonshop, "уклонение ", &chel::UclonText},
}};

// The ispart a hero needs before the buttons of tier 1, 2 or 3 show.
constexpr std::array<int, 4> kTierIspart = {0, 10, 25, 40};

}  // namespace

void ShowShopStats(Game& g, int hero) {
    const chel& h = g.s.hero(hero);
    for (const StatLabel& l : kStatLabels) g.w.setText(l.label, l.prefix + h.*l.mirror);
}

void ShowShopTiers(Game& g, int hero) {
    const int ispart = g.s.hero(hero).ispart;
    for (int n = 1; n <= kArtifactCount; ++n) {
        const ArtRow& a = *artRow(n);
        if (ispart >= kTierIspart[static_cast<size_t>(a.tier)])
            g.w.setVisible(a.button, true);
    }
}

void SetShopTitle(Window& w, const chel& h) {
    w.setText(Ctl::ArtChoise, "Выбор артефактов " + h.Name);
}

void SetMoneyLine(Window& w, const chel& h) {
    w.setText(Ctl::dengi1, "Всего денег:" + h.dengiText);
}

}  // namespace dolmir
