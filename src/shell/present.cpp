// present.cpp: which controls each screen shows, and the texts each stage of a game writes.
#include "shell/present.h"

#include <array>

#include "computer/turns.h"
#include "game/artifacts.h"
#include "game/classes.h"
#include "game/mirrors.h"
#include "moves/apply.h"
#include "shell/layout.h"
#include "shell/maker.h"
#include "shell/routes.h"
#include "shell/screens.h"
#include "shell/seat_controls.h"
#include "shell/tutorial_pages.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

// The shop's characteristic labels, with their prefixes: the two HP prefixes are spelt in
// Latin letters, the two MP ones in Cyrillic.
struct StatLabel {
    Ctl label;
    const char* prefix;
    std::string chelMirrors::*mirror;
};
constexpr std::array<StatLabel, 9> kStatLabels = {{
    {Ctl::hpshop, "HP ", &chelMirrors::HPText},
    {Ctl::hpregshop, "регенерация HP ", &chelMirrors::HPregText},
    {Ctl::atakshop, "атака ", &chelMirrors::AtakText},
    {Ctl::mpshop, "МР ", &chelMirrors::MPText},
    {Ctl::mpregshop, "регенерация МР ", &chelMirrors::MpregText},
    {Ctl::bronshop, "защита ", &chelMirrors::BronText},
    {Ctl::ispartshop, "использование артефактов ", &chelMirrors::ispartText},
    {Ctl::tochshop, "точность ", &chelMirrors::TochText},
    {Ctl::uclonshop, "уклонение ", &chelMirrors::UclonText},
}};

// The mirrors behind HarHP .. HarLovk, in the order of the labels; HarName before them shows the
// name, and HarClas the class name kept outside the record.
constexpr std::string chelMirrors::*kValueMirrors[] = {
    &chelMirrors::HPText,    &chelMirrors::MPText,    &chelMirrors::HPregText,
    &chelMirrors::MpregText, &chelMirrors::AtakText,  &chelMirrors::BronText,
    &chelMirrors::TochText,  &chelMirrors::UclonText, &chelMirrors::SilaText,
    &chelMirrors::KoncText,  &chelMirrors::LovkText,
};

Ctl ofHero(Hero h, Ctl forHero1, Ctl forHero2) {
    return h == Hero::one() ? forHero1 : forHero2;
}

std::string linkUrl(Link link) {
    if (link == Link::Mail)
        return "mailto:" + makerEmail() + "?x-priority=normal&subject=Тема_письма";
    return "http://" + makerWebHost() + "/Zuvazuz.html";
}

}  // namespace

Presenter::Presenter() : visible_(static_cast<size_t>(kControlCount)) {
    for (const ControlSpec& row : layoutTable()) {
        shown_.push_back({row.visible, true, row.text, row.hint, row.gaugeMax, 0});
    }
    logShown_ = layoutRow(Ctl::Memo1).text.size();
}

void Presenter::text(Window& w, Ctl c, const std::string& t) {
    Shown& sh = at(c);
    if (sh.text != t) {
        sh.text = t;
        w.setText(c, t);
    }
}

void Presenter::hint(Window& w, Ctl c, const std::string& h) {
    Shown& sh = at(c);
    if (sh.hint != h) {
        sh.hint = h;
        w.setHint(c, h);
    }
}

void Presenter::enable(Window& w, Ctl c, bool on) {
    Shown& sh = at(c);
    if (sh.enabled != on) {
        sh.enabled = on;
        w.setEnabled(c, on);
    }
}

void Presenter::gauge(Window& w, Ctl c, int max, int progress) {
    Shown& sh = at(c);
    // A new maximum may have clamped the progress shown, so the progress follows it.
    if (sh.gaugeMax != max) {
        sh.gaugeMax = max;
        w.setGaugeMax(c, max);
        sh.gaugeProgress = progress;
        w.setGaugeProgress(c, progress);
    } else if (sh.gaugeProgress != progress) {
        sh.gaugeProgress = progress;
        w.setGaugeProgress(c, progress);
    }
}

void Presenter::present(const GameState& s, const NetView& net, Window& w) {
    presentInputs(s, net, w);
    if (s.stage == Screen::Classes) {
        for (Hero h : kBothHeroes)
            text(w, ofHero(h, Ctl::ChooseHero1, Ctl::ChooseHero2),
                 "Выберите героя " + s.hero(h).Name);
    }
    if (s.stage >= Screen::Gold && s.stage <= Screen::Shop)
        text(w, Ctl::OstalMesto, s.boughtLine);
    if (s.stage == Screen::Training)
        presentTraining(s, w);
    if (s.stage == Screen::Shop)
        presentShop(s, w);
    if (s.stage == Screen::Battle)
        presentBattle(s, net, w);
    if (s.tutorialTurned)
        text(w, Ctl::Memo2, kTutorialPageTexts[static_cast<size_t>(s.stranica)]);
    if (!s.winnerLine.empty())
        text(w, Ctl::Label5, s.winnerLine);
    if (s.log.size() > logShown_) {
        w.appendText(Ctl::Memo1, s.log.substr(logShown_));
    } else if (s.log.size() < logShown_) {
        w.setText(Ctl::Memo1, s.log);
    }
    logShown_ = s.log.size();
    presentSeat(s, net, w);
    showScreen(s, net, w);
    if (s.linksOpened != linksShown_) {
        linksShown_ = s.linksOpened;
        w.openUrl("open", linkUrl(s.lastLink),
                  s.lastLink == Link::Mail ? ShowMode::ShowNormal : ShowMode::Show);
    }
    if (s.closed && !closedShown_) {
        closedShown_ = true;
        w.close();
    }
}

void Presenter::presentTakenUp(const GameState& s, const NetView& net, Window& w) {
    linksShown_ = s.linksOpened;
    present(s, net, w);
}

// The nickname boxes, the class lists and the computer's boxes and level group are the players'
// own input: the window already shows what a player put there, so only what the state holds
// otherwise is written.
void Presenter::presentInputs(const GameState& s, const NetView& net, Window& w) {
    for (Hero h : kBothHeroes) {
        const std::string& name = s.editName[static_cast<size_t>(h.index())];
        if (w.text(nameBox(h)) != name)
            w.setText(nameBox(h), name);
        const int item = s.classChoice[static_cast<size_t>(h.index())];
        if (w.selectedIndex(classList(h)) != item)
            w.setSelectedIndex(classList(h), item);
        const bool box = s.computerBox[static_cast<size_t>(h.index())];
        if (w.checked(computerBox(h)) != box)
            w.setChecked(computerBox(h), box);
        // A computer hero's class list is the computer's: it fills it as the classes are saved.
        enable(w, classList(h), !box && seatMayUse(s, net, classList(h)));
    }
    if (w.selectedIndex(Ctl::ComputerLevel) != s.levelChoice)
        w.setSelectedIndex(Ctl::ComputerLevel, s.levelChoice);
}

// In a game with another machine the controls that are the other side's to use are disabled;
// outside one every control is enabled, as it always was, and none of this writes anything.
void Presenter::presentSeat(const GameState& s, const NetView& net, Window& w) {
    static constexpr std::array kSeatControls = {
        gold200,        gold300,        gold500,        EditName1,      Computer1,
        EditName2,      Computer2,      Savenames,      ComputerLevel,  Saveclases,
        SilaProkachka1, KoncProkachka1, LovkProkachka1, SilaProkachka2, KoncProkachka2,
        LovkProkachka2, KonecProkachka, KonecShop1};
    for (Ctl c : kSeatControls) enable(w, c, seatMayUse(s, net, c));
    for (Ctl c : kArtButtons) enable(w, c, seatMayUse(s, net, c));
    if (!net.status.empty())
        text(w, Ctl::NetStatus, net.status);
    if (net.screen)
        text(w, Ctl::NetFound, net.found);
    if (net.server)
        text(w, Ctl::ServerLobby, net.lobby);
}

void Presenter::presentTraining(const GameState& s, Window& w) {
    for (Hero h : kBothHeroes) {
        const chel& c = s.hero(h);
        text(w, ofHero(h, Ctl::NameProkachka1, Ctl::NameProkachka2),
             "Распределите ваши очки обучения " + c.Name);
        text(w, ofHero(h, Ctl::ClasProkachka1, Ctl::ClasProkachka2), "Класс-" + s.ClasName(h));
        text(w, ofHero(h, Ctl::HarProkachka1, Ctl::HarProkachka2),
             CharacteristicsLine(s.heroText(h)));
        text(w, ofHero(h, Ctl::Ostalos1, Ctl::Ostalos2),
             PointsLeftLine(h == Hero::one() ? s.ochki1Text : s.ochki2Text));
    }
}

void Presenter::presentShop(const GameState& s, Window& w) {
    const Hero shopper = s.shopper();
    const chelMirrors& m = s.heroText(shopper);
    text(w, Ctl::ArtChoise, "Выбор артефактов " + s.hero(shopper).Name);
    text(w, Ctl::dengi1, "Всего денег:" + m.dengiText);
    for (const StatLabel& l : kStatLabels) text(w, l.label, l.prefix + m.*l.mirror);
}

void Presenter::presentBattle(const GameState& s, const NetView& net, Window& w) {
    text(w, Ctl::hodit, s.turnLine);
    // While the computer's hero is to act no battle button takes a click, and none looks as if
    // it would.
    const bool computerActs = computerBattleTurn(s);
    for (Ctl c : kZoneButtons) enable(w, c, !computerActs && seatMayUse(s, net, c));
    for (Ctl c : kActionButtons) enable(w, c, !computerActs && seatMayUse(s, net, c));
    const size_t turn = static_cast<size_t>(s.turn().index());
    for (int z = 0; z < kZones; ++z) {
        text(w, kChanceLabels[static_cast<size_t>(z)], s.zoneChanceText[z][turn]);
        text(w, kDamageLabels[static_cast<size_t>(z)], s.zoneDamageText[z][turn]);
    }
    for (Hero n : kBothHeroes) {
        const chel& h = s.hero(n);
        const size_t i = static_cast<size_t>(n.index());
        const Ctl harClas = ofHero(n, Ctl::HarClas1, Ctl::HarClas2);
        text(w, harClas, s.ClasName(n));
        text(w, nth(harClas, 1), h.Name);
        int k = 2;
        for (const auto mirror : kValueMirrors) text(w, nth(harClas, k++), s.heroText(n).*mirror);
        const Ctl hpGauge = ofHero(n, Ctl::CGauge1, Ctl::CGauge3);
        gauge(w, hpGauge, s.fullHP[i], h.HP);
        gauge(w, nth(hpGauge, 1), s.fullMP[i], h.MP);

        const Ctl first = ofHero(n, Ctl::A1, Ctl::B1);
        for (int slot = 0; slot < 6; ++slot) {
            const Ctl button = nth(first, slot);
            // An empty slot looks as it did when the window was built, not as an earlier
            // battle left it.
            const ArtRow* row = artRow(h.Art[static_cast<size_t>(slot)]);
            text(w, button, row ? std::string(row->name) : layoutRow(button).text);
            hint(w, button, row ? std::string(row->slotHint) : layoutRow(button).hint);
        }
        // Without a class there is nothing to name: the buttons keep their last look.
        if (const ClasRow* clas = clasRow(h.Clas)) {
            for (int b = 0; b < 2; ++b) {
                const ClassButton& cb = clas->buttons[static_cast<size_t>(b)];
                text(w, nth(first, 6 + b), cb.caption);
                hint(w, nth(first, 6 + b), cb.hint);
            }
        }
    }
}

void Presenter::showScreen(const GameState& s, const NetView& net, Window& w) {
    std::fill(visible_.begin(), visible_.end(), false);
    auto on = [this](std::span<const Ctl> cs) {
        for (Ctl c : cs) visible_[static_cast<size_t>(index(c))] = true;
    };
    auto onOne = [this](Ctl c) { visible_[static_cast<size_t>(index(c))] = true; };
    switch (s.screen) {
        case Screen::MainMenu:
            if (net.server) {
                on(kServerScreen);
                break;
            }
            if (net.screen) {
                on(kNetScreen);
                if (net.serverOffered)
                    onOne(Ctl::NetServer);
                break;
            }
            on(kMainMenu);
            if (s.winnerShown)
                onOne(Ctl::Label5);
            if (s.resumeOffered)
                onOne(Ctl::Resume);
            if (net.offered)
                onOne(Ctl::NetGame);
            break;
        case Screen::Tutorial:
            on(kTutorialScreen);
            break;
        case Screen::Versions:
            on(kVersionsScreen);
            break;
        case Screen::Authors:
            on(kAuthorsScreen);
            break;
        case Screen::Gold:
            on(kGoldScreen);
            break;
        case Screen::Nicknames:
            on(kNicknamesScreen);
            if (s.computerBox[0] || s.computerBox[1])
                onOne(Ctl::ComputerLevel);
            break;
        case Screen::Classes:
            on(kClassScreen);
            break;
        case Screen::Training:
            on(kTrainingScreen);
            onOne(Ctl::ClasProkachka1);
            if (offered(s, move(Act::TrainingDone)))
                onOne(Ctl::KonecProkachka);
            break;
        case Screen::Shop:
            on(kShopStatLabels);
            for (Ctl c : {Ctl::ArtChoise, Ctl::dengi1, Ctl::OstalMesto, Ctl::KonecShop1}) onOne(c);
            onOne(ofHero(s.shopper(), Ctl::ClasProkachka1, Ctl::ClasProkachka2));
            for (int n = 1; n <= kArtifactCount; ++n) {
                // On show whether the hero can pay for it or not.
                if (ArtOnShow(s, n))
                    onOne(nth(Ctl::Art1, n - 1));
            }
            break;
        case Screen::Battle:
            on(kBattleLabels);
            on(kGauges);
            on(kZoneButtons);
            on(kActionButtons);
            onOne(Ctl::hodit);
            onOne(Ctl::Memo1);
            break;
    }
    // The status line of a game with another machine, on every screen; the choice of a player
    // whose opponent has gone, on the screen of the game it stopped.
    if (!net.status.empty())
        onOne(Ctl::NetStatus);
    if (net.choice && s.screen != Screen::MainMenu) {
        onOne(Ctl::NetTakeWin);
        onOne(Ctl::NetComputer);
    }
    for (size_t i = 0; i < visible_.size(); ++i) {
        if (shown_[i].visible != visible_[i]) {
            shown_[i].visible = visible_[i];
            w.setVisible(static_cast<Ctl>(i), visible_[i]);
        }
    }
}

}  // namespace dolmir
