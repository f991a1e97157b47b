// screens.cpp: the full control sets of each screen, for checks of what is on show.
#include "shell/screens.h"

namespace dolmir {

namespace {
// Gathers, under a readable name for each screen, the controls that can belong to it, and hands
// them out through screens(). The training, shop and battle sets are spelt out here; the others
// reuse shared lists. A set is the full range, not what is visible at one moment: KonecProkachka
// is listed although the presenter shows it only while finishing the training is offered.
constexpr std::array kTrainingAll = {
    NameProkachka1, ClasProkachka1, HarProkachka1, Ostalos1,       SilaProkachka1,
    KoncProkachka1, LovkProkachka1, NameProkachka2, ClasProkachka2, HarProkachka2,
    Ostalos2,       SilaProkachka2, KoncProkachka2, LovkProkachka2, KonecProkachka};
// Holds both ClasProkachka labels although only the shopper's is shown at a time, and Art1 to
// Art21 although the presenter shows just those on show.
constexpr std::array kShopAll = {
    ArtChoise, dengi1, hpshop, hpregshop, atakshop, mpshop,    mpregshop, bronshop,
    ispartshop, tochshop, uclonshop, OstalMesto, KonecShop1, ClasProkachka1, ClasProkachka2,
    Art1,  Art2,  Art3,  Art4,  Art5,  Art6,  Art7,  Art8,  Art9,  Art10, Art11,
    Art12, Art13, Art14, Art15, Art16, Art17, Art18, Art19, Art20, Art21};
constexpr std::array kBattleAll = {
    Clas1, Name1, HP1, MP1, HPreg1, Mpreg1, Atak1, Bron1, Toch1, Uclon1, Sila1, Konc1, Lovk1,
    HarClas1, HarName1, HarHP1, HarMP1, HarHPreg1, HarMpreg1, HarAtak1, HarBron1, HarToch1,
    HarUclon1, HarSila1, HarKonc1, HarLovk1, CGauge1, CGauge2, A1, A2, A3, A4, A5, A6, A7, A8,
    Clas2, Name2, HP2, MP2, HPreg2, Mpreg2, Atak2, Bron2, Toch2, Uclon2, Sila2, Konc2, Lovk2,
    HarClas2, HarName2, HarHP2, HarMP2, HarHPreg2, HarMpreg2, HarAtak2, HarBron2, HarToch2,
    HarUclon2, HarSila2, HarKonc2, HarLovk2, CGauge3, CGauge4, B1, B2, B3, B4, B5, B6, B7, B8,
    hodit, Golova, Grud, Zivot, Ruki, Nogi, ProcentGolova, ProcentGrud, ProcentZivot,
    ProcentRuki, ProcentNogi, AtakaGolova, AtakaGrud, atakaZivot, AtakaRuki, AtakaNogi, Memo1};

// The lists differ in length and so in array type; each entry views its list rather than copying
// it.
constexpr std::array kScreens = {
    Screen{"main menu", kMainMenuWithWinner}, Screen{"gold choice", kGoldScreen},
    Screen{"nicknames", kNicknamesScreen},    Screen{"class choice", kClassScreen},
    Screen{"training", kTrainingAll},         Screen{"shop", kShopAll},
    Screen{"battle", kBattleAll},             Screen{"tutorial", kTutorialScreen},
    Screen{"versions", kVersionsScreen},      Screen{"authors", kAuthorsScreen},
};
}  // namespace

// The view stays valid for the whole run, as the table has static storage.
std::span<const Screen> screens() { return kScreens; }

}  // namespace dolmir
