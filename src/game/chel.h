// chel.h: the hero record, one per player, with the text mirrors the screens display.
#pragma once

#include <array>
#include <string>

namespace dolmir {

// The artifact slots of a hero, each an artifact's button in battle (1..6).
inline constexpr int kSlots = 6;

// Fields in the order the `state` dump lists them. Mirrors (`...Text`) are refreshed at fixed
// points only, so a label that shows one shows the value as of its last refresh.
struct chel {
    std::string Name;
    int dengi = 0;
    std::string dengiText;
    int Clas = 0;
    std::array<int, kSlots> Art{};
    int lastSpell = 0;
    int artCount = 0;
    int Sila = 0;
    std::string SilaText;
    int Lovk = 0;
    std::string LovkText;
    int Konc = 0;
    std::string KoncText;
    int HP = 0;
    std::string HPText;
    int MP = 0;
    std::string MPText;
    int HPreg = 0;
    std::string HPregText;
    int Mpreg = 0;
    std::string MpregText;
    int Toch = 0;
    std::string TochText;
    int Uclon = 0;
    std::string UclonText;
    int ispart = 0;
    std::string ispartText;
    int Atak = 0;
    std::string AtakText;
    int Bron = 0;
    std::string BronText;
};

}  // namespace dolmir
