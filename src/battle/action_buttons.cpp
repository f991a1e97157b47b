// action_buttons.cpp: the captions and hints of the slot and class-spell buttons.
#include "battle/action_buttons.h"

#include <array>

#include "shell/layout.h"
#include "shop/art_table.h"

namespace dolmir {

namespace {
struct ButtonText {
    const char* caption;
    const char* hint;
};

// By class 1..7: the first and the second class-spell button. The hints keep their own numbers
// even where the spells deal others.
constexpr std::array<std::array<ButtonText, 2>, 7> kClassButtons = {{
    {{{"Огненный шар", "Активное атака=100+концентрация*3 МР 160"},
      {"Огненное оружие", "Пассивное атака+15"}}},
    {{{"Комбо атака ", "Активное атака=70+сила+ловкость МР 115"},
      {"Критический удар ", "Активное атака=3х МР 120"}}},
    {{{"Лечение", "Активное востановление 50+сила*1,5 НР МР 100"},
      {"Магическая броня", "Пассивное защита+5"}}},
    {{{"Удар зверя", "Активное атака=50 НР+60 МР 90"},
      {"Тотем", "Пассивное точность+10 уклонение+10"}}},
    {{{"Воздушный кулак", "Активное атака=100+сила+концентрация+ловкость МР 160"},
      {"Помощь ветра", "Пассивное уклонение +25"}}},
    {{{"Атака силой", "Активное атака=сила*4 МР 180"},
      {"Смертельный удар", "Активное атака=150+сила*3 МР 220"}}},
    {{{"Обмен жизнями", "Активное атака=100 востановление 80 НР МР 150"},
      {"Атака медведя", "Активное атака=сила+концентрация+ловкость МР 100"}}},
}};

Ctl firstButton(int hero) {
    return hero == 1 ? Ctl::A1 : Ctl::B1;
}
}  // namespace

void LabelSlotButtons(Game& g, int hero) {
    const chel& h = g.s.hero(hero);
    for (int k = 0; k < 6; ++k) {
        const Ctl button = nth(firstButton(hero), k);
        if (const ArtRow* row = artRow(h.Art[static_cast<size_t>(k)])) {
            g.w.setText(button, row->name);
            g.w.setHint(button, row->slotHint);
        } else {
            // An empty slot looks as it did when the window was built, not as an earlier
            // battle left it.
            g.w.setText(button, layoutRow(button).text);
            g.w.setHint(button, layoutRow(button).hint);
        }
    }
}

void LabelClassButtons(Game& g, int hero) {
    const int clas = g.s.hero(hero).Clas;
    if (clas < 1 || clas > 7)
        return;  // no class chosen: nothing to name
    for (int b = 0; b < 2; ++b) {
        const ButtonText& t = kClassButtons[static_cast<size_t>(clas - 1)][static_cast<size_t>(b)];
        const Ctl button = nth(firstButton(hero), 6 + b);
        g.w.setText(button, t.caption);
        g.w.setHint(button, t.hint);
    }
}

}  // namespace dolmir
