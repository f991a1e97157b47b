// state_dump.cpp: printing the game state.
#include "game/state_dump.h"

#include <algorithm>
#include <sstream>

#include "game/utf8.h"

namespace dolmir {

namespace {

constexpr size_t kShortLimit = 80;

void putHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// How many bytes the UTF-8 character that `lead` starts would take; a byte that starts none
// stands alone.
size_t lengthFromLead(unsigned char lead) {
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// The front of `text` as printed: its first character, escaped when it is one of those listed
// in state_dump.h, or its first byte alone as \xHH when no well-formed character starts there.
// Returns how many bytes of `text` it took.
size_t escapeFront(std::string_view text, std::string& out) {
    const auto lead = static_cast<unsigned char>(text[0]);
    switch (text[0]) {
        case '\n':
            out += "\\n";
            return 1;
        case '\t':
            out += "\\t";
            return 1;
        case '\r':
            out += "\\r";
            return 1;
        case '\\':
            out += "\\\\";
            return 1;
        default:
            break;
    }
    if (lead < 0x20 || lead == 0x7F) {
        putHex(out, "\\x", lead, 2);
        return 1;
    }
    if (lead < 0x80) {
        out += text[0];
        return 1;
    }
    // toValidUtf8 is the one judge of well-formed UTF-8, so that what is printed as a byte is
    // exactly what a typed name could not hold.
    const std::string_view character = text.substr(0, lengthFromLead(lead));
    if (toValidUtf8(character) != character) {
        putHex(out, "\\x", lead, 2);
        return 1;
    }
    if (lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0) {
        putHex(out, "\\u", static_cast<unsigned char>(character[1]), 4);  // U+0080..U+009F
    } else if (character == "\u2028" || character == "\u2029") {
        putHex(out, "\\u", character == "\u2028" ? 0x2028 : 0x2029, 4);
    } else {
        out += character;
    }
    return character.size();
}

// How many bytes of `text` print in at most `limit` characters, cut between two of its
// characters so that no escape and no character is printed in part.
size_t printedPrefix(std::string_view text, size_t limit) {
    size_t taken = 0, printed = 0;
    while (taken < text.size()) {
        std::string piece;
        const size_t bytes = escapeFront(text.substr(taken), piece);
        const auto width =
            static_cast<size_t>(std::count_if(piece.begin(), piece.end(), [](char ch) {
                return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;  // not a continuation byte
            }));
        if (printed + width > limit)
            break;
        taken += bytes;
        printed += width;
    }
    return taken;
}

}  // namespace

std::string escapeForPrint(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) rest.remove_prefix(escapeFront(rest, out));
    return out;
}

std::string shortForPrint(std::string_view text) {
    const size_t kept = printedPrefix(text, kShortLimit);
    if (kept == text.size())
        return std::string(text);
    return std::string(text.substr(0, kept)) + "...";
}

std::string quoteForPrint(std::string_view text) {
    return "'" + escapeForPrint(shortForPrint(text)) + "'";
}

namespace {

class Printer {
  public:
    void put(const std::string& name, int v) { out_ << name << '=' << v << '\n'; }
    void put(const std::string& name, const std::string& v) {
        out_ << name << '=' << escapeForPrint(v) << '\n';
    }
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

void putHero(Printer& p, const std::string& n, const chel& h) {
    p.put(n + ".Name", h.Name);
    p.put(n + ".dengi", h.dengi);
    p.put(n + ".dengiText", h.dengiText);
    p.put(n + ".Clas", h.Clas);
    p.list(n + ".Art", h.Art, [](int a) { return std::to_string(a); });
    p.put(n + ".lastSpell", h.lastSpell);
    p.put(n + ".artCount", h.artCount);
    p.put(n + ".Sila", h.Sila);
    p.put(n + ".SilaText", h.SilaText);
    p.put(n + ".Lovk", h.Lovk);
    p.put(n + ".LovkText", h.LovkText);
    p.put(n + ".Konc", h.Konc);
    p.put(n + ".KoncText", h.KoncText);
    p.put(n + ".HP", h.HP);
    p.put(n + ".HPText", h.HPText);
    p.put(n + ".MP", h.MP);
    p.put(n + ".MPText", h.MPText);
    p.put(n + ".HPreg", h.HPreg);
    p.put(n + ".HPregText", h.HPregText);
    p.put(n + ".Mpreg", h.Mpreg);
    p.put(n + ".MpregText", h.MpregText);
    p.put(n + ".Toch", h.Toch);
    p.put(n + ".TochText", h.TochText);
    p.put(n + ".Uclon", h.Uclon);
    p.put(n + ".UclonText", h.UclonText);
    p.put(n + ".ispart", h.ispart);
    p.put(n + ".ispartText", h.ispartText);
    p.put(n + ".Atak", h.Atak);
    p.put(n + ".AtakText", h.AtakText);
    p.put(n + ".Bron", h.Bron);
    p.put(n + ".BronText", h.BronText);
}

template <typename T, typename F>
void putZones(Printer& p, const std::string& name, const T (&table)[kZones][2], F&& each) {
    for (int attacker = 0; attacker < 2; ++attacker) {
        const int zones[] = {0, 1, 2, 3, 4};
        p.list(name + "." + std::to_string(attacker + 1), zones,
               [&](int z) { return each(table[z][attacker]); });
    }
}

}  // namespace

std::string dumpState(const GameState& s) {
    Printer p;
    putHero(p, "p1", s.p1);
    putHero(p, "p2", s.p2);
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
    putZones(p, "zoneChanceText", s.zoneChanceText,
             [](const std::string& v) { return escapeForPrint(v); });
    putZones(p, "zoneDamageText", s.zoneDamageText,
             [](const std::string& v) { return escapeForPrint(v); });
    p.put("computer1", s.computer[0] ? 1 : 0);
    p.put("computer2", s.computer[1] ? 1 : 0);
    p.put("computerLevel", s.computerLevel);
    return p.str();
}

}  // namespace dolmir
