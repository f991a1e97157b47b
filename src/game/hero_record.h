// hero_record.h: the hero record `chel`, one per player: the name and every number the rules keep.
#pragma once

#include <array>
#include <string>

namespace dolmir {

// The artifact slots of a hero, each an artifact's button in battle (1..6).
inline constexpr int kSlots = 6;

// Fields in the order the `state` dump lists them, each number followed there by its mirror
// (chelMirrors).
struct chel {
    std::string Name;
    int dengi = 0;
    int Clas = 0;
    std::array<int, kSlots> Art{};
    int lastSpell = 0;
    int artCount = 0;
    int Sila = 0;
    int Lovk = 0;
    int Konc = 0;
    int HP = 0;
    int MP = 0;
    int HPreg = 0;
    int Mpreg = 0;
    int Toch = 0;
    int Uclon = 0;
    int ispart = 0;
    int Atak = 0;
    int Bron = 0;

    bool operator==(const chel&) const = default;
};

// A hero's numbers as the screens show them. Each is refreshed at fixed points only, so a label
// that shows one shows the value as of its last refresh, which may lag the number.
struct chelMirrors {
    std::string dengiText;
    std::string SilaText;
    std::string LovkText;
    std::string KoncText;
    std::string HPText;
    std::string MPText;
    std::string HPregText;
    std::string MpregText;
    std::string TochText;
    std::string UclonText;
    std::string ispartText;
    std::string AtakText;
    std::string BronText;
};

}  // namespace dolmir
