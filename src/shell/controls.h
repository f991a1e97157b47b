// controls.h: the typed id of every control of the main window, in layout order.
#pragma once

#include <string_view>

namespace dolmir {

// One entry per control; the order is the order of the layout table and of `dump`.
// clang-format off
#define DOLMIR_CONTROLS(X)                                                                        \
    /* main menu */                                                                               \
    X(Label1) X(Label2) X(Label3) X(Label4) X(Newgame) X(Button2) X(Button3) X(Button4)          \
    X(Button1) X(Image1) X(Image2) X(Label5)                                                      \
    /* gold choice */                                                                             \
    X(howmany) X(gold200) X(gold300) X(gold500)                                                   \
    /* nicknames */                                                                               \
    X(p1name) X(EditName1) X(Computer1) X(p2name) X(EditName2) X(Computer2) X(Savenames)          \
    X(ComputerLevel)                                                                              \
    /* class choice */                                                                            \
    X(Chooseclasslabel) X(MagOgnya) X(TancSKlinkami) X(Palladin) X(Shaman) X(MagVetra)            \
    X(UbivVzglyadom) X(Druid) X(ChooseHero1) X(ChooseHero2) X(Saveclases)                         \
    /* training */                                                                                \
    X(NameProkachka1) X(ClasProkachka1) X(HarProkachka1) X(Ostalos1) X(SilaProkachka1)            \
    X(KoncProkachka1) X(LovkProkachka1)                                                           \
    X(NameProkachka2) X(ClasProkachka2) X(HarProkachka2) X(Ostalos2) X(SilaProkachka2)            \
    X(KoncProkachka2) X(LovkProkachka2)                                                           \
    X(KonecProkachka)                                                                             \
    /* shop */                                                                                    \
    X(ArtChoise) X(dengi1) X(hpshop) X(hpregshop) X(atakshop) X(mpshop) X(mpregshop)              \
    X(bronshop) X(ispartshop) X(tochshop) X(uclonshop) X(OstalMesto) X(KonecShop1)                \
    X(Art1) X(Art2) X(Art3) X(Art4) X(Art5) X(Art6) X(Art7) X(Art8) X(Art9) X(Art10) X(Art11)     \
    X(Art12) X(Art13) X(Art14) X(Art15) X(Art16) X(Art17) X(Art18) X(Art19) X(Art20) X(Art21)     \
    /* battle, hero 1 */                                                                          \
    X(Clas1) X(Name1) X(HP1) X(MP1) X(HPreg1) X(Mpreg1) X(Atak1) X(Bron1) X(Toch1) X(Uclon1)      \
    X(Sila1) X(Konc1) X(Lovk1)                                                                    \
    X(HarClas1) X(HarName1) X(HarHP1) X(HarMP1) X(HarHPreg1) X(HarMpreg1) X(HarAtak1)             \
    X(HarBron1) X(HarToch1) X(HarUclon1) X(HarSila1) X(HarKonc1) X(HarLovk1)                      \
    X(CGauge1) X(CGauge2)                                                                         \
    X(A1) X(A2) X(A3) X(A4) X(A5) X(A6) X(A7) X(A8)                                               \
    /* battle, hero 2 */                                                                          \
    X(Clas2) X(Name2) X(HP2) X(MP2) X(HPreg2) X(Mpreg2) X(Atak2) X(Bron2) X(Toch2) X(Uclon2)      \
    X(Sila2) X(Konc2) X(Lovk2)                                                                    \
    X(HarClas2) X(HarName2) X(HarHP2) X(HarMP2) X(HarHPreg2) X(HarMpreg2) X(HarAtak2)             \
    X(HarBron2) X(HarToch2) X(HarUclon2) X(HarSila2) X(HarKonc2) X(HarLovk2)                      \
    X(CGauge3) X(CGauge4)                                                                         \
    X(B1) X(B2) X(B3) X(B4) X(B5) X(B6) X(B7) X(B8)                                               \
    /* battle, shared */                                                                          \
    X(hodit) X(Golova) X(Grud) X(Zivot) X(Ruki) X(Nogi)                                           \
    X(ProcentGolova) X(ProcentGrud) X(ProcentZivot) X(ProcentRuki) X(ProcentNogi)                 \
    X(AtakaGolova) X(AtakaGrud) X(atakaZivot) X(AtakaRuki) X(AtakaNogi) X(Memo1)                  \
    /* tutorial, versions, authors */                                                             \
    X(Memo2) X(Nazad) X(Dalse) X(Memo3) X(Button5) X(StaticText1) X(StaticText2) X(Memo4)         \
    /* the main menu's way back into a game left under way */                                    \
    X(Resume)                                                                                     \
    /* play with another machine: the menu's way in, the network screen, the status line and   \
       the choice left to a player whose opponent has gone */                                   \
    X(NetGame) X(NetTitle) X(NetHost) X(NetAddressLabel) X(NetAddress) X(NetJoin)                 \
    X(NetFoundLabel) X(NetFound) X(NetBack) X(NetStatus) X(NetTakeWin) X(NetComputer)             \
    /* play through a server: the network screen's way in and the server screen */              \
    X(NetServer) X(ServerTitle) X(ServerAddressLabel) X(ServerAddress) X(ServerUserLabel)         \
    X(ServerUser) X(ServerPassword) X(ServerCreate) X(ServerQuick) X(ServerCodeLabel)             \
    X(ServerCode) X(ServerEnter) X(ServerLobbyLabel) X(ServerLobby) X(ServerBack)
// clang-format on

enum class Ctl : int {
#define DOLMIR_CONTROL_ENUM(name) name,
    DOLMIR_CONTROLS(DOLMIR_CONTROL_ENUM)
#undef DOLMIR_CONTROL_ENUM
};

inline constexpr int kControlCount = 0
#define DOLMIR_CONTROL_COUNT(name) +1
    DOLMIR_CONTROLS(DOLMIR_CONTROL_COUNT)
#undef DOLMIR_CONTROL_COUNT
    ;

constexpr int index(Ctl c) {
    return static_cast<int>(c);
}

// The control's name as the game spells it ("Newgame", "atakaZivot", ...).
std::string_view controlName(Ctl c);

// Looks a control up by its name; false when there is no such control.
bool controlByName(std::string_view name, Ctl& out);

// Offsets a control by n places in layout order; used for numbered families (Art1 + 4 = Art5).
constexpr Ctl nth(Ctl first, int n) {
    return static_cast<Ctl>(index(first) + n);
}

}  // namespace dolmir
