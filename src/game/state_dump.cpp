// state_dump.cpp: printing the game state.
#include "game/state_dump.h"

#include <algorithm>
#include <sstream>

#include "game/printed_text.h"

namespace dolmir {

namespace {

// Gathers the dump in memory, one name=value line per call, in the order of the calls. Text values
// go through escapeForPrint, so a name holding a line break prints it as \n and cannot begin a
// line of its own.
class Printer {
  public:
    void put(const std::string& name, int v) { out_ << name << '=' << v << '\n'; }
    void put(const std::string& name, const std::string& v) {
        out_ << name << '=' << escapeForPrint(v) << '\n';
    }
    // Joins what `each` returns with commas and writes it unchanged, so a callback that yields
    // text has to escape it itself. With no items the line is just the name and "=".
    template <typename T, typename F>
    void list(const std::string& name, const T& items, F&& each) {
        out_ << name << '=';
        bool first = true;
        for (const auto& item : items) {
            if (!first)
                out_ << ',';
            first = false;
            out_ << each(item);
        }
        out_ << '\n';
    }
    std::string str() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

// Numbers come from the hero and the Text lines from its mirrors; neither is worked out from the
// other here, so a text that disagrees with its number shows in the dump.
void putHero(Printer& p, const std::string& n, const chel& h, const chelMirrors& m) {
    p.put(n + ".Name", h.Name);
    p.put(n + ".dengi", h.dengi);
    p.put(n + ".dengiText", m.dengiText);
    p.put(n + ".Clas", h.Clas);
    p.list(n + ".Art", h.Art, [](int a) { return std::to_string(a); });
    p.put(n + ".lastSpell", h.lastSpell);
    p.put(n + ".artCount", h.artCount);
    p.put(n + ".Sila", h.Sila);
    p.put(n + ".SilaText", m.SilaText);
    p.put(n + ".Lovk", h.Lovk);
    p.put(n + ".LovkText", m.LovkText);
    p.put(n + ".Konc", h.Konc);
    p.put(n + ".KoncText", m.KoncText);
    p.put(n + ".HP", h.HP);
    p.put(n + ".HPText", m.HPText);
    p.put(n + ".MP", h.MP);
    p.put(n + ".MPText", m.MPText);
    p.put(n + ".HPreg", h.HPreg);
    p.put(n + ".HPregText", m.HPregText);
    p.put(n + ".Mpreg", h.Mpreg);
    p.put(n + ".MpregText", m.MpregText);
    p.put(n + ".Toch", h.Toch);
    p.put(n + ".TochText", m.TochText);
    p.put(n + ".Uclon", h.Uclon);
    p.put(n + ".UclonText", m.UclonText);
    p.put(n + ".ispart", h.ispart);
    p.put(n + ".ispartText", m.ispartText);
    p.put(n + ".Atak", h.Atak);
    p.put(n + ".AtakText", m.AtakText);
    p.put(n + ".Bron", h.Bron);
    p.put(n + ".BronText", m.BronText);
}

// The table is indexed by zone first, but each line holds one attacker: name.1 lists table[0][0]
// to table[4][0], and name.2 lists table[0][1] to table[4][1].
template <typename T, typename F>
void putZones(Printer& p, const std::string& name, const T (&table)[kZones][2], F&& each) {
    for (int attacker = 0; attacker < 2; ++attacker) {
        // Zone indices for list to walk, since a column of the table is no range by itself. They
        // must match kZones: a zone added there would be missing from the dump until added here.
        const int zones[] = {0, 1, 2, 3, 4};
        p.list(name + "." + std::to_string(attacker + 1), zones,
               [&](int z) { return each(table[z][attacker]); });
    }
}

}  // namespace

// Each line is written by hand, so a new field of the state stays out of the dump until it gets a
// line here, and moving a statement moves its line in the output.
std::string dumpState(const GameState& s) {
    Printer p;
    putHero(p, "p1", s.p1, s.p1Text);
    putHero(p, "p2", s.p2, s.p2Text);
    p.put("ochki1", s.ochki1);
    p.put("ochki2", s.ochki2);
    p.put("ochki1Text", s.ochki1Text);
    p.put("ochki2Text", s.ochki2Text);
    p.put("ClasName1", s.ClasName1);
    p.put("ClasName2", s.ClasName2);
    p.put("artCountText", s.artCountText);
    p.put("shopHero", s.shopHero);
    p.put("hod", s.hod);
    p.put("uron", s.uron);
    p.put("uronText", s.uronText);
    p.put("stranica", s.stranica);
    putZones(p, "zoneChance", s.zoneChance, [](int v) { return std::to_string(v); });
    // Here and for the damage texts the callback does the escaping, which list leaves to it.
    putZones(p, "zoneChanceText", s.zoneChanceText,
             [](const std::string& v) { return escapeForPrint(v); });
    putZones(p, "zoneDamageText", s.zoneDamageText,
             [](const std::string& v) { return escapeForPrint(v); });
    // These are the settings in force, not what the check boxes hold; a flag prints as 1 or 0.
    p.put("computer1", s.computer[0] ? 1 : 0);
    p.put("computer2", s.computer[1] ? 1 : 0);
    p.put("computerLevel", s.computerLevel);
    return p.str();
}

}  // namespace dolmir
