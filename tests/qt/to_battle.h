// to_battle.h: the replay commands that take a window from the main menu to the battle.
#pragma once

#include <string>

namespace dolmir {

inline std::string repeatLine(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

// Clicks from the main menu to the battle with the default names and classes.
inline const std::string kToBattle =
    "click Newgame\nclick gold300\nclick Savenames\nclick Saveclases\n" +
    repeatLine("click SilaProkachka1", 20) + repeatLine("click SilaProkachka2", 20) +
    "click KonecProkachka\nclick KonecShop1\nclick KonecShop1\n";

}  // namespace dolmir
