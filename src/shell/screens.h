// screens.h: the screens of the game as sets of controls shown together.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/controls.h"

namespace dolmir {

using enum Ctl;

// The main menu as every way back shows it; the winner message Label5 comes only after a battle.
inline constexpr std::array kMainMenu = {Button4, Button2, Button3, Button1, Label1, Label2,
                                         Label3,  Label4,  Newgame, Image1,  Image2};
// Leaving the main menu also hides the winner message.
inline constexpr std::array kMainMenuWithWinner = {Button4, Button2, Button3, Button1,
                                                   Label1,  Label2,  Label3,  Label4,
                                                   Label5,  Newgame, Image1,  Image2};
// With the way back into a game left under way, which only the game's own window offers.
inline constexpr std::array kMainMenuAll = {Button4, Button2, Button3, Button1, Label1,
                                            Label2,  Label3,  Label4,  Label5,  Newgame,
                                            Image1,  Image2,  Resume};
// The network screen, the game window's own: it stands over the main menu and is no move.
inline constexpr std::array kNetScreen = {NetTitle, NetHost,       NetAddressLabel, NetAddress,
                                          NetJoin,  NetFoundLabel, NetFound,        NetBack};
// The server screen, over the network screen: the server, the player's name on it, and the
// ways into a match there.
inline constexpr std::array kServerScreen = {
    ServerTitle, ServerAddressLabel, ServerAddress, ServerUserLabel, ServerUser,
    ServerPassword, ServerCreate, ServerQuick, ServerCodeLabel, ServerCode,
    ServerEnter, ServerLobbyLabel, ServerLobby, ServerBack};
// The buttons that are the game window's, not the game's: clicking them makes no move.
inline constexpr std::array kWindowsOwnButtons = {
    Resume,    NetGame,      NetHost,     NetJoin,     NetBack,    NetTakeWin,
    NetComputer, NetServer, ServerCreate, ServerQuick, ServerEnter, ServerBack};
inline constexpr std::array kGoldScreen = {howmany, gold200, gold300, gold500};
// The nicknames screen as the first start shows it; the computer's level group ComputerLevel
// comes only while a "Играет компьютер" box is checked.
inline constexpr std::array kNicknamesScreen = {p1name,    EditName1, Computer1, p2name,
                                                EditName2, Computer2, Savenames};
inline constexpr std::array kClassScreen = {ChooseHero1,   ChooseHero2, Chooseclasslabel, MagOgnya,
                                            TancSKlinkami, Palladin,    Shaman,           MagVetra,
                                            UbivVzglyadom, Druid,       Saveclases};
// Everything of the training screen but its "Готово" and hero 1's class line, which stays into
// the shop.
inline constexpr std::array kTrainingScreen = {
    NameProkachka1, HarProkachka1,  Ostalos1,       SilaProkachka1, KoncProkachka1,
    LovkProkachka1, NameProkachka2, ClasProkachka2, HarProkachka2,  Ostalos2,
    SilaProkachka2, KoncProkachka2, LovkProkachka2};
inline constexpr std::array kShopStatLabels = {hpshop,   hpregshop,  atakshop, mpshop,   mpregshop,
                                               bronshop, ispartshop, tochshop, uclonshop};
inline constexpr std::array kArtButtons = {Art1,  Art2,  Art3,  Art4,  Art5,  Art6,  Art7,
                                           Art8,  Art9,  Art10, Art11, Art12, Art13, Art14,
                                           Art15, Art16, Art17, Art18, Art19, Art20, Art21};
// The battle's caption labels, value labels and zone labels.
inline constexpr std::array kBattleLabels = {
    Clas1,       Name1,       HP1,       MP1,           HPreg1,      Mpreg1,       Atak1,
    Bron1,       Toch1,       Uclon1,    Sila1,         Konc1,       Lovk1,        Clas2,
    Name2,       HP2,         MP2,       HPreg2,        Mpreg2,      Atak2,        Bron2,
    Toch2,       Uclon2,      Sila2,     Konc2,         Lovk2,       HarClas1,     HarName1,
    HarHP1,      HarMP1,      HarHPreg1, HarMpreg1,     HarAtak1,    HarBron1,     HarToch1,
    HarUclon1,   HarSila1,    HarKonc1,  HarLovk1,      HarClas2,    HarName2,     HarHP2,
    HarMP2,      HarHPreg2,   HarMpreg2, HarAtak2,      HarBron2,    HarToch2,     HarUclon2,
    HarSila2,    HarKonc2,    HarLovk2,  ProcentGolova, ProcentGrud, ProcentZivot, ProcentRuki,
    ProcentNogi, AtakaGolova, AtakaGrud, atakaZivot,    AtakaRuki,   AtakaNogi};
inline constexpr std::array kGauges = {CGauge1, CGauge2, CGauge3, CGauge4};
inline constexpr std::array kZoneButtons = {Golova, Grud, Zivot, Ruki, Nogi};
inline constexpr std::array kChanceLabels = {ProcentGolova, ProcentGrud, ProcentZivot, ProcentRuki,
                                             ProcentNogi};
inline constexpr std::array kDamageLabels = {AtakaGolova, AtakaGrud, atakaZivot, AtakaRuki,
                                             AtakaNogi};
inline constexpr std::array kActionButtons = {A1, A2, A3, A4, A5, A6, A7, A8,
                                              B1, B2, B3, B4, B5, B6, B7, B8};
inline constexpr std::array kTutorialScreen = {Memo2, Nazad, Dalse};
inline constexpr std::array kVersionsScreen = {Memo3, Button5, StaticText1, StaticText2};
inline constexpr std::array kAuthorsScreen = {Memo4, Button5};

// One screen: a name and every control that may be visible while it is open.
struct ScreenSet {
    std::string_view name;
    std::span<const Ctl> controls;
};

// The screens, each with every control it may show; a control may belong to more than one
// (Button5 to versions and authors, ClasProkachka1 to training and shop).
std::span<const ScreenSet> screens();

}  // namespace dolmir
