// narrator.cpp: the texts each moment of a watched game leaves on the state.
#include "narration/narrator.h"

#include "battle/art_spells.h"
#include "battle/zones.h"
#include "creation/training.h"
#include "game/classes.h"
#include "game/mirrors.h"

namespace dolmir {

namespace {

// The ring of eternal magic has always announced the count with a slip of the pen.
constexpr int kSlipOfThePenArt = 11;

std::string boughtLine(const std::string& artCountText, bool slip) {
    return (slip ? "артефактаов уже куплено " : "артефактов уже куплено ") + artCountText;
}

std::string storedName(int clas) {
    const ClasRow* row = clasRow(clas);
    return row == nullptr ? std::string() : row->storedName;
}

std::string& primaryText(chelMirrors& m, Primary stat) {
    return stat == Primary::Sila ? m.SilaText : stat == Primary::Konc ? m.KoncText : m.LovkText;
}

}  // namespace

// The log is never cleared, so many battles make a long one: append, never rewrite it whole.
void AppendLog(GameState& s, const std::string& entry) {
    s.log += entry;
}

void Narrator::newGame() {
    s_.boughtLine = kNothingBoughtLine;
}

void Narrator::classesSaved() {
    s_.ochki1Text = num(s_.ochki1);
    s_.ochki2Text = num(s_.ochki2);
    for (Hero h : kBothHeroes) {
        for (Primary p : {Primary::Sila, Primary::Konc, Primary::Lovk})
            primaryText(s_.heroText(h), p) = num(PrimaryOf(s_.hero(h), p));
    }
    s_.ClasName1 = storedName(s_.p1.Clas);
    s_.ClasName2 = storedName(s_.p2.Clas);
}

void Narrator::trained(Hero h, Primary stat) {
    primaryText(s_.heroText(h), stat) = num(PrimaryOf(s_.hero(h), stat));
    s_.ochkiText(h) = num(s_.ochkiOf(h));
}

void Narrator::trainingFinished() {
    s_.p1Text.dengiText = num(s_.p1.dengi);
    // Hero 2's mirrors wait until its turn to shop.
    RefreshDerivedTexts(s_.p1Text, s_.p1);
}

void Narrator::bought(int art) {
    const Hero h = s_.shopper();
    s_.heroText(h).dengiText = num(s_.hero(h).dengi);
    if (h == Hero::two()) {
        SyncHero2Texts(s_);
    } else {
        SyncHero1Texts(s_);
    }
    s_.boughtLine = boughtLine(s_.artCountText, art == kSlipOfThePenArt);
}

void Narrator::shopPassed() {
    SyncHero2Texts(s_);
    s_.p2Text.dengiText = num(s_.p2.dengi);
    s_.boughtLine = boughtLine(s_.artCountText, false);
}

void Narrator::battleStarted() {
    SyncBattleTexts(s_);
    // A capital letter for the battle's first turn; a passed turn is written with a small one.
    s_.turnLine = "Ходит " + s_.p1.Name;
    for (Hero a : kBothHeroes) {
        for (int z = 0; z < kZones; ++z) {
            s_.zoneChanceText[z][a.index()] = num(s_.zoneChance[z][a.index()]) + "%";
            s_.zoneDamageText[z][a.index()] = ZoneRangeText(s_.hero(a).Atak, static_cast<Zone>(z));
        }
    }
}

void Narrator::turnPassed(Hero to) {
    s_.turnLine = "ходит " + s_.hero(to).Name;
}

void Narrator::meleeHit(Hero attacker, Zone z, int damage, int burn) {
    s_.uronText = num(damage);
    AppendLog(s_, s_.hero(attacker).Name + zoneRow(z).hitText + s_.uronText +
                      " едениц урона сжег(ла)" + num(burn) + " маны противника ");
}

void Narrator::meleeMissed(Hero attacker, Zone z) {
    AppendLog(s_, s_.hero(attacker).Name + zoneRow(z).missText);
}

void Narrator::classSpellCast(Hero caster, int spell) {
    const chel& c = s_.hero(caster);
    const ClassSpell& cs = *classSpell(c.Clas, spell);
    s_.uronText = num(s_.uron);
    AppendLog(s_, c.Name + cs.text + s_.uronText + cs.tail);
}

void Narrator::artSlotUsed(Hero user, int slot) {
    const chel& c = s_.hero(user);
    const ArtSpell& a = *SlotSpell(c, slot);
    const char* textA = user == Hero::one() && slot == 2 && a.textAFromA2 ? a.textAFromA2 : a.textA;
    if (a.damage == ArtDamage::None) {
        AppendLog(s_, c.Name + textA);
        return;
    }
    s_.uronText = num(s_.uron);
    AppendLog(s_, c.Name + textA + s_.uronText + a.textB);
}

void Narrator::battleChecked() {
    for (Hero h : kBothHeroes) {
        s_.heroText(h).HPText = num(s_.hero(h).HP);
        s_.heroText(h).MPText = num(s_.hero(h).MP);
    }
}

void Narrator::won(Hero winner) {
    s_.winnerLine = s_.hero(winner).Name + " выиграл! Поздравляем его со славной победой!";
}

}  // namespace dolmir
