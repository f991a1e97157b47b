// play.h: plays a new game from the main menu up to the shop, and snapshots what can be seen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/screens.h"
#include "support/fixture.h"

namespace dolmir::testing {

// Where a hero's 20 training points go.
struct Points {
    int sila = 20, konc = 0, lovk = 0;
};

struct HeroSetup {
    int clas = 1;  // 1..7, chosen in the class list
    Points points;
    std::optional<std::string> name;  // none: keep what the edit box holds
};

inline void startNewGame(Fixture& f, Ctl gold = Ctl::gold300) {
    f.click(Ctl::Newgame);
    f.click(gold);
}

inline void enterNames(Fixture& f, const HeroSetup& h1, const HeroSetup& h2) {
    if (h1.name)
        f.type(Ctl::EditName1, *h1.name);
    if (h2.name)
        f.type(Ctl::EditName2, *h2.name);
    f.click(Ctl::Savenames);
}

inline void chooseClasses(Fixture& f, int clas1, int clas2) {
    f.select(Ctl::ChooseHero1, clas1 - 1);
    f.select(Ctl::ChooseHero2, clas2 - 1);
    f.click(Ctl::Saveclases);
}

inline void spend(Fixture& f, int hero, const Points& p) {
    const bool one = hero == 1;
    for (int i = 0; i < p.sila; ++i) f.click(one ? Ctl::SilaProkachka1 : Ctl::SilaProkachka2);
    for (int i = 0; i < p.konc; ++i) f.click(one ? Ctl::KoncProkachka1 : Ctl::KoncProkachka2);
    for (int i = 0; i < p.lovk; ++i) f.click(one ? Ctl::LovkProkachka1 : Ctl::LovkProkachka2);
}

// From the main menu through gold, names, classes and training into hero 1's shop.
inline void playToShop(Fixture& f, const HeroSetup& h1 = {}, const HeroSetup& h2 = {},
                       Ctl gold = Ctl::gold300) {
    startNewGame(f, gold);
    enterNames(f, h1, h2);
    chooseClasses(f, h1.clas, h2.clas);
    spend(f, 1, h1.points);
    spend(f, 2, h2.points);
    f.click(Ctl::KonecProkachka);
}

// Stands in for a finished battle: whatever is on show goes, and the main menu comes back.
inline void backToMainMenu(Fixture& f) {
    f.s.screen = Screen::MainMenu;
    f.session.present();
}

inline void dumpHero(std::ostream& o, const chel& h, const chelMirrors& m) {
    o << h.Name << '|' << h.dengi << '|' << m.dengiText << '|' << h.Clas << '|' << h.artCount << '|'
      << h.lastSpell << '|';
    for (int a : h.Art) o << a << ',';
    for (int v : {h.Sila, h.Lovk, h.Konc, h.HP, h.MP, h.HPreg, h.Mpreg, h.Toch, h.Uclon, h.ispart,
                  h.Atak, h.Bron}) {
        o << v << ',';
    }
    for (const std::string* t :
         {&m.SilaText, &m.LovkText, &m.KoncText, &m.HPText, &m.MPText, &m.HPregText, &m.MpregText,
          &m.TochText, &m.UclonText, &m.ispartText, &m.AtakText, &m.BronText}) {
        o << *t << ',';
    }
    o << '\n';
}

// Everything a click could change: both heroes, the globals and every control's look.
inline std::string snapshot(const Fixture& f) {
    std::ostringstream o;
    dumpHero(o, f.s.p1, f.s.p1Text);
    dumpHero(o, f.s.p2, f.s.p2Text);
    o << f.s.ochki1 << '|' << f.s.ochki2 << '|' << f.s.ochki1Text << '|' << f.s.ochki2Text << '|'
      << f.s.ClasName1 << '|' << f.s.ClasName2 << '|' << f.s.artCountText << '|' << f.s.shopHero
      << '\n';
    for (int i = 0; i < kControlCount; ++i) {
        const Ctl c = static_cast<Ctl>(i);
        o << controlName(c) << '|' << f.w.visible(c) << '|' << f.w.caption(c) << '|' << f.w.hint(c)
          << '\n';
    }
    return o.str();
}

// The artifact buttons on show, as their numbers.
inline std::vector<int> shownArts(const Fixture& f) {
    std::vector<int> shown;
    for (size_t i = 0; i < kArtButtons.size(); ++i) {
        if (f.w.visible(kArtButtons[i]))
            shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
}

// Artifacts first..last, for comparing with shownArts.
inline std::vector<int> arts(int first, int last) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

// The controls on show, in layout order.
inline std::vector<Ctl> visibleControls(const Fixture& f) {
    std::vector<Ctl> shown;
    for (int i = 0; i < kControlCount; ++i) {
        if (f.w.visible(static_cast<Ctl>(i)))
            shown.push_back(static_cast<Ctl>(i));
    }
    return shown;
}

// A set of controls in layout order, for comparing with visibleControls.
inline std::vector<Ctl> inLayoutOrder(std::initializer_list<std::span<const Ctl>> sets) {
    std::vector<Ctl> all;
    for (std::span<const Ctl> set : sets) all.insert(all.end(), set.begin(), set.end());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace dolmir::testing
