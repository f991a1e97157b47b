// apply.cpp: carrying a move out on the game state, screen by screen.
#include "moves/apply.h"

#include "battle/art_spells.h"
#include "battle/battle_setup.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "creation/new_game.h"
#include "creation/training.h"
#include "game/artifacts.h"
#include "game/classes.h"
#include "menu/menu.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

bool isGold(int amount) {
    return amount == 200 || amount == 300 || amount == 500;
}

// The artifact's button is on show: its tier is open to the shopping hero.
bool onOffer(const GameState& s, int n) {
    const ArtRow* row = artRow(n);
    return row != nullptr && row->tier <= s.tiersOpen;
}

void applyMainMenu(GameState& s, const Move& m) {
    switch (m.act) {
        case Act::NewGame: return NewGame(s);
        case Act::Authors: return OpenAuthors(s);
        case Act::Tutorial: return OpenTutorial(s);
        case Act::Versions: return OpenVersions(s);
        case Act::Exit:
        case Act::Escape: return Exit(s);
        default: return;
    }
}

void applyBattle(GameState& s, const Move& m, RollSource& rolls) {
    switch (m.act) {
        case Act::Melee:
            if (m.n >= 0 && m.n < kZones)
                Melee(s, static_cast<Zone>(m.n), rolls);
            return;
        case Act::ClassSpell: return CastClassSpell(s, m.hero, m.n, rolls);
        case Act::ArtSlot: return UseArtSlot(s, m.hero, m.n, rolls);
        case Act::Escape:
            // Two computers may fight a battle that never ends: Esc hands both heroes back to
            // the players watching it.
            if (s.computer[0] && s.computer[1])
                s.computer = {false, false};
            return;
        default: return;
    }
}

}  // namespace

void apply(GameState& s, const Move& m, RollSource& rolls) {
    if (s.closed)
        return;
    if (m.act == Act::CloseBox)
        return Exit(s);
    // The nickname boxes and the class lists hold what was put in them, on show or not; the
    // rules read them only when the names and the classes are saved.
    if (m.act == Act::Name) {
        s.editName[static_cast<size_t>(m.hero.index())] = m.text;
        return;
    }
    if (m.act == Act::ChooseClass && m.n >= 0 && m.n < kClassCount) {
        s.classChoice[static_cast<size_t>(m.hero.index())] = m.n;
        return;
    }
    if (m.act == Act::ComputerLevel && m.n >= 0 && m.n < kLevels) {
        s.levelChoice = m.n;
        return;
    }
    switch (s.screen) {
        case Screen::MainMenu: return applyMainMenu(s, m);
        case Screen::Tutorial:
            if (m.act == Act::TutorialNext)
                TutorialNext(s);
            if (m.act == Act::TutorialPrev)
                TutorialPrev(s);
            return;
        case Screen::Versions:
            if (m.act == Act::OpenLink)
                OpenLink(s, m.n == 1 ? Link::Mail : Link::Download);
            [[fallthrough]];
        case Screen::Authors:
            if (m.act == Act::Back)
                BackToMainMenu(s);
            return;
        case Screen::Gold:
            if (m.act == Act::Gold && isGold(m.n))
                ChooseGold(s, m.n);
            return;
        case Screen::Nicknames:
            if (m.act == Act::ComputerBox) {
                bool& box = s.computerBox[static_cast<size_t>(m.hero.index())];
                box = !box;
            }
            if (m.act == Act::SaveNames)
                SaveNames(s);
            return;
        case Screen::Classes:
            if (m.act == Act::SaveClasses)
                SaveClasses(s);
            return;
        case Screen::Training:
            if (m.act == Act::Train && m.n >= 0 && m.n < kPrimaries)
                Train(s, m.hero, static_cast<Primary>(m.n));
            if (m.act == Act::TrainingDone && TrainingSpent(s))
                FinishTraining(s);
            return;
        case Screen::Shop:
            if (m.act == Act::Buy && onOffer(s, m.n))
                BuyArt(s, m.n);
            if (m.act == Act::ShopDone) {
                if (s.shopper() == Hero::two()) {
                    StartBattle(s, rolls);
                } else {
                    PassShopToHero2(s);
                }
            }
            return;
        case Screen::Battle: return applyBattle(s, m, rolls);
    }
}

BattleActions battleActions(const GameState& s) {
    BattleActions out;
    auto add = [&out](Act act, Hero h, int n) {
        out.entries[static_cast<size_t>(out.count++)] = {act, h.number(), n};
    };
    if (s.closed || s.screen != Screen::Battle)
        return out;
    for (int z = 0; z < kZones; ++z) add(Act::Melee, Hero::one(), z);
    // Only the hero whose turn it is can cast.
    const Hero h = s.turn();
    for (int spell = 1; spell <= kClassSpells; ++spell) {
        if (CanCastClassSpell(s, h, spell))
            add(Act::ClassSpell, h, spell);
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (CanUseArtSlot(s, h, slot))
            add(Act::ArtSlot, h, slot);
    }
    return out;
}

std::vector<Move> legalMoves(const GameState& s) {
    std::vector<Move> out;
    if (s.closed)
        return out;
    auto add = [&out](Move m) { out.push_back(std::move(m)); };
    switch (s.screen) {
        case Screen::MainMenu:
            for (Act a : {Act::NewGame, Act::Authors, Act::Tutorial, Act::Versions, Act::Exit,
                          Act::Escape}) {
                add(move(a));
            }
            break;
        case Screen::Tutorial:
            add(move(Act::TutorialPrev));
            add(move(Act::TutorialNext));
            break;
        case Screen::Versions:
            add(move(Act::OpenLink, static_cast<int>(Link::Download)));
            add(move(Act::OpenLink, static_cast<int>(Link::Mail)));
            [[fallthrough]];
        case Screen::Authors:
            add(move(Act::Back));
            break;
        case Screen::Gold:
            for (int amount : {200, 300, 500}) add(move(Act::Gold, amount));
            break;
        case Screen::Nicknames:
            for (Hero h : kBothHeroes) add(move(Act::ComputerBox, h));
            // The level group is on show while a box is checked.
            if (s.computerBox[0] || s.computerBox[1]) {
                for (int level = 0; level < kLevels; ++level) add(move(Act::ComputerLevel, level));
            }
            add(move(Act::SaveNames));
            break;
        case Screen::Classes:
            for (Hero h : kBothHeroes) {
                for (int c = 0; c < kClassCount; ++c) add(move(Act::ChooseClass, h, c));
            }
            add(move(Act::SaveClasses));
            break;
        case Screen::Training:
            for (Hero h : kBothHeroes) {
                if ((h == Hero::one() ? s.ochki1 : s.ochki2) != 0) {
                    for (Primary p : {Primary::Sila, Primary::Konc, Primary::Lovk})
                        add(move(Act::Train, h, static_cast<int>(p)));
                }
            }
            if (TrainingSpent(s))
                add(move(Act::TrainingDone));
            break;
        case Screen::Shop:
            for (int n = 1; n <= kArtifactCount; ++n) {
                if (onOffer(s, n) && CanBuy(s, n))
                    add(move(Act::Buy, n));
            }
            add(move(Act::ShopDone));
            break;
        case Screen::Battle: {
            const BattleActions acts = battleActions(s);
            for (int i = 0; i < acts.count; ++i) add(acts[i]);
            break;
        }
    }
    add(move(Act::CloseBox));
    return out;
}

}  // namespace dolmir
