// clicks.cpp: the table that routes each control's click to its handler.
#include "shell/clicks.h"

#include <array>
#include <utility>

#include "battle/art_spells.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "creation/new_game.h"
#include "creation/training.h"
#include "shell/info_screens.h"
#include "shell/main_menu.h"
#include "shell/tutorial.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

// Maps the id of a clicked control to the function that handles it. Click asks clickHandler for
// the control's function, which looks through this table, and calls it with the game. All state
// lives in the Game passed in; the table itself is constant. The order of rows doesn't matter as
// long as no id appears twice. A control without a row here, such as a label, a memo, Resume or a
// button of the network screens, has no handler, so Click does nothing for it.
constexpr std::pair<Ctl, Handler> kClicks[] = {
    {Ctl::Newgame, NewgameClick},
    {Ctl::Button1, Button1Click},
    {Ctl::Button2, Button2Click},
    {Ctl::Button3, Button3Click},
    {Ctl::Button4, Button4Click},
    {Ctl::Button5, Button5Click},
    {Ctl::Nazad, NazadClick},
    {Ctl::Dalse, DalseClick},
    {Ctl::StaticText1, StaticText1Click},
    {Ctl::StaticText2, StaticText2Click},
    {Ctl::gold200, gold200Click},
    {Ctl::gold300, gold300Click},
    {Ctl::gold500, gold500Click},
    {Ctl::Savenames, SavenamesClick},
    {Ctl::Saveclases, SaveclasesClick},
    {Ctl::SilaProkachka1, SilaProkachka1Click},
    {Ctl::KoncProkachka1, KoncProkachka1Click},
    {Ctl::LovkProkachka1, LovkProkachka1Click},
    {Ctl::SilaProkachka2, SilaProkachka2Click},
    {Ctl::KoncProkachka2, KoncProkachka2Click},
    {Ctl::LovkProkachka2, LovkProkachka2Click},
    {Ctl::KonecProkachka, KonecProkachkaClick},
    {Ctl::KonecShop1, KonecShop1Click},
    {Ctl::Art1, Art1Click},
    {Ctl::Art2, Art2Click},
    {Ctl::Art3, Art3Click},
    {Ctl::Art4, Art4Click},
    {Ctl::Art5, Art5Click},
    {Ctl::Art6, Art6Click},
    {Ctl::Art7, Art7Click},
    {Ctl::Art8, Art8Click},
    {Ctl::Art9, Art9Click},
    {Ctl::Art10, Art10Click},
    {Ctl::Art11, Art11Click},
    {Ctl::Art12, Art12Click},
    {Ctl::Art13, Art13Click},
    {Ctl::Art14, Art14Click},
    {Ctl::Art15, Art15Click},
    {Ctl::Art16, Art16Click},
    {Ctl::Art17, Art17Click},
    {Ctl::Art18, Art18Click},
    {Ctl::Art19, Art19Click},
    {Ctl::Art20, Art20Click},
    {Ctl::Art21, Art21Click},
    {Ctl::Golova, GolovaClick},
    {Ctl::Grud, GrudClick},
    {Ctl::Zivot, ZivotClick},
    {Ctl::Ruki, RukiClick},
    {Ctl::Nogi, NogiClick},
    {Ctl::A1, A1Click},
    {Ctl::A2, A2Click},
    {Ctl::A3, A3Click},
    {Ctl::A4, A4Click},
    {Ctl::A5, A5Click},
    {Ctl::A6, A6Click},
    {Ctl::A7, A7Click},
    {Ctl::A8, A8Click},
    {Ctl::B1, B1Click},
    {Ctl::B2, B2Click},
    {Ctl::B3, B3Click},
    {Ctl::B4, B4Click},
    {Ctl::B5, B5Click},
    {Ctl::B6, B6Click},
    {Ctl::B7, B7Click},
    {Ctl::B8, B8Click},
};

}  // namespace

// Compares ids row by row and stops at the first match, so a second row for the same id would
// never be reached.
Handler clickHandler(Ctl c) {
    for (const auto& [id, handler] : kClicks) {
        if (id == c)
            return handler;
    }
    // Not an error: callers must be ready for a null pointer, as Click is.
    return nullptr;
}

void Click(Game& g, Ctl c) {
    // The null test is what makes a click on a control without a row harmless; calling a null
    // function pointer would be undefined behaviour.
    if (Handler h = clickHandler(c))
        h(g);
}

}  // namespace dolmir
