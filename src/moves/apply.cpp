// apply.cpp: what each screen offers, and carrying a move out on the game state.
#include "moves/apply.h"

#include "battle/art_spells.h"
#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "creation/new_game.h"
#include "creation/training.h"
#include "game/artifacts.h"
#include "game/classes.h"
#include "menu/menu.h"
#include "narration/narrator.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

bool isGold(int amount) {
    return amount == 200 || amount == 300 || amount == 500;
}

bool within(int n, int count) {
    return n >= 0 && n < count;
}

// What the screen on show offers, beyond the inputs every screen keeps.
bool offeredOnScreen(const RulesState& s, const Move& m) {
    switch (s.screen) {
        case Screen::MainMenu:
            return m.act == Act::NewGame || m.act == Act::Authors || m.act == Act::Tutorial ||
                   m.act == Act::Versions || m.act == Act::Exit || m.act == Act::Escape;
        case Screen::Tutorial:
            return m.act == Act::TutorialNext || m.act == Act::TutorialPrev;
        case Screen::Versions:
            if (m.act == Act::OpenLink)
                return m.n == static_cast<int>(Link::Download) ||
                       m.n == static_cast<int>(Link::Mail);
            return m.act == Act::Back;
        case Screen::Authors:
            return m.act == Act::Back;
        case Screen::Gold:
            return m.act == Act::Gold && isGold(m.n);
        case Screen::Nicknames:
            return m.act == Act::ComputerBox || m.act == Act::SaveNames;
        case Screen::Classes:
            return m.act == Act::SaveClasses;
        case Screen::Training:
            if (m.act == Act::Train)
                return within(m.n, kPrimaries) && s.ochkiOf(m.hero) > 0;
            return m.act == Act::TrainingDone && TrainingSpent(s);
        case Screen::Shop:
            if (m.act == Act::Buy)
                return ArtOnShow(s, m.n) && CanBuy(s, m.n);
            return m.act == Act::ShopDone;
        case Screen::Battle:
            switch (m.act) {
                case Act::Melee:
                    return within(m.n, kZones);
                case Act::ClassSpell:
                    return CanCastClassSpell(s, m.hero, m.n);
                case Act::ArtSlot:
                    return CanUseArtSlot(s, m.hero, m.n);
                // Two computers may fight a battle that never ends: Esc hands both heroes back
                // to the players watching it.
                case Act::Escape:
                    return s.computer[0] && s.computer[1];
                default:
                    return false;
            }
    }
    return false;
}

void carryOut(RulesState& s, const Move& m, RollSource& rolls, Story& story) {
    switch (m.act) {
        case Act::NewGame:
            return NewGame(s, story);
        case Act::Authors:
            return OpenAuthors(s);
        case Act::Tutorial:
            return OpenTutorial(s);
        case Act::Versions:
            return OpenVersions(s);
        case Act::Exit:
        case Act::CloseBox:
            return Exit(s);
        case Act::Back:
            return BackToMainMenu(s);
        case Act::TutorialPrev:
            return TutorialPrev(s);
        case Act::TutorialNext:
            return TutorialNext(s);
        case Act::OpenLink:
            return OpenLink(s, static_cast<Link>(m.n));
        case Act::Gold:
            return ChooseGold(s, m.n);
        // The nickname boxes, the class lists and the level group hold what was put in them, on
        // show or not; the rules read them only when the names and the classes are saved.
        case Act::Name:
            s.editName[static_cast<size_t>(m.hero.index())] = m.text;
            return;
        case Act::ChooseClass:
            s.classChoice[static_cast<size_t>(m.hero.index())] = m.n;
            return;
        case Act::ComputerLevel:
            s.levelChoice = m.n;
            return;
        case Act::ComputerBox: {
            bool& box = s.computerBox[static_cast<size_t>(m.hero.index())];
            box = !box;
            return;
        }
        case Act::SetComputerBox:
            s.computerBox[static_cast<size_t>(m.hero.index())] = m.n == 1;
            // A hero handed to the computer once the names are saved plays at once, at the
            // level selected: a game whose other player has gone goes on without them.
            if (m.n == 1 && s.screen >= Screen::Classes && s.screen <= Screen::Battle) {
                s.computer[static_cast<size_t>(m.hero.index())] = true;
                s.computerLevel = s.levelChoice;
            }
            return;
        case Act::SaveNames:
            return SaveNames(s);
        case Act::SaveClasses:
            return SaveClasses(s, story);
        case Act::Train:
            return Train(s, m.hero, static_cast<Primary>(m.n), story);
        case Act::TrainingDone:
            return FinishTraining(s, story);
        case Act::Buy:
            return BuyArt(s, m.n, story);
        case Act::ShopDone:
            if (s.shopper() == Hero::two())
                return StartBattle(s, rolls, story);
            return PassShopToHero2(s, story);
        case Act::Melee:
            return Melee(s, static_cast<Zone>(m.n), rolls, story);
        case Act::ClassSpell:
            return CastClassSpell(s, m.hero, m.n, rolls, story);
        case Act::ArtSlot:
            return UseArtSlot(s, m.hero, m.n, rolls, story);
        case Act::Forfeit:
            return Forfeit(s, m.hero, story);
        case Act::Escape:
            if (s.screen == Screen::MainMenu)
                return Exit(s);
            s.computer = {false, false};
            return;
    }
}

}  // namespace

bool offered(const RulesState& s, const Move& m) {
    if (s.closed)
        return false;
    switch (m.act) {
        case Act::CloseBox:
        case Act::Name:
            return true;
        case Act::SetComputerBox:
            return m.n == 0 || m.n == 1;
        case Act::ChooseClass:
            return within(m.n, kClassCount);
        case Act::ComputerLevel:
            return within(m.n, kLevels);
        case Act::Forfeit:
            return gameUnderWay(s);
        default:
            return offeredOnScreen(s, m);
    }
}

void apply(RulesState& s, const Move& m, RollSource& rolls, Story& story) {
    if (offered(s, m))
        return carryOut(s, m, rolls, story);
    // Every click on a battle button closes with the battle's check, refused or not.
    if (!s.closed && s.screen == Screen::Battle &&
        (m.act == Act::ClassSpell || m.act == Act::ArtSlot))
        CheckBattleEnd(s, story);
}

void apply(RulesState& s, const Move& m, RollSource& rolls) {
    apply(s, m, rolls, untold());
}

void apply(GameState& s, const Move& m, RollSource& rolls) {
    Narrator narrator(s);
    apply(s, m, rolls, narrator);
}

BattleActions battleActions(const RulesState& s) {
    BattleActions out;
    auto add = [&out, &s](Act act, Hero h, int n) {
        if (offered(s, move(act, h, n)))
            out.entries[static_cast<size_t>(out.count++)] = {act, h.number(), n};
    };
    if (s.closed || s.screen != Screen::Battle)
        return out;
    for (int z = 0; z < kZones; ++z) add(Act::Melee, Hero::one(), z);
    // Only the hero whose turn it is can cast.
    const Hero h = s.turn();
    for (int spell = 1; spell <= kClassSpells; ++spell) add(Act::ClassSpell, h, spell);
    for (int slot = 1; slot <= kSlots; ++slot) add(Act::ArtSlot, h, slot);
    return out;
}

std::vector<Move> legalMoves(const RulesState& s) {
    // Every move a button or key can make, in the order of the screens' buttons; the offered
    // ones are kept.
    std::vector<Move> out;
    auto add = [&out, &s](Move m) {
        if (offered(s, m))
            out.push_back(std::move(m));
    };
    for (Act a : {Act::NewGame, Act::Authors, Act::Tutorial, Act::Versions, Act::Exit, Act::Escape,
                  Act::TutorialPrev, Act::TutorialNext})
        add(move(a));
    for (Link l : {Link::Download, Link::Mail}) add(move(Act::OpenLink, static_cast<int>(l)));
    add(move(Act::Back));
    for (int amount : {200, 300, 500}) add(move(Act::Gold, amount));
    if (s.screen == Screen::Nicknames) {
        for (Hero h : kBothHeroes) add(move(Act::ComputerBox, h));
        // The level group is on show while a box is checked.
        if (s.computerBox[0] || s.computerBox[1]) {
            for (int level = 0; level < kLevels; ++level) add(move(Act::ComputerLevel, level));
        }
    }
    add(move(Act::SaveNames));
    if (s.screen == Screen::Classes) {
        for (Hero h : kBothHeroes) {
            for (int c = 0; c < kClassCount; ++c) add(move(Act::ChooseClass, h, c));
        }
    }
    add(move(Act::SaveClasses));
    for (Hero h : kBothHeroes) {
        for (int p = 0; p < kPrimaries; ++p) add(move(Act::Train, h, p));
    }
    add(move(Act::TrainingDone));
    for (int n = 1; n <= kArtifactCount; ++n) add(move(Act::Buy, n));
    add(move(Act::ShopDone));
    const BattleActions acts = battleActions(s);
    for (int i = 0; i < acts.count; ++i) out.push_back(acts[i]);
    add(move(Act::CloseBox));
    return out;
}

}  // namespace dolmir
