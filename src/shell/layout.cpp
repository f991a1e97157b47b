// layout.cpp: every control of the window as one row of data: kind, place, size, text, font.
#include "shell/layout.h"

#include <stdexcept>

#include "game/artifacts.h"
#include "game/classes.h"
#include "game/game_state.h"
#include "shell/maker.h"
#include "shell/tutorial_pages.h"

namespace dolmir {

namespace {

// Builds the table that describes the controls of the window, one row per id. The first call of
// layoutTable runs buildTable, which lets each add function append the rows of its screens; later
// calls return the same vector. Rows are found by their position, so the add functions and the
// pushes inside them must follow the order of DOLMIR_CONTROLS in controls.h, and buildTable throws
// if they don't. Different screens reuse the same area of the window, and only rows of addMainMenu
// set .visible.
constexpr Rgb kNavy{0, 0, 128};
// Shared by the winner's line and the HP gauges, so a new value recolours both.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kLinkBlue{0, 0, 223};
constexpr Rgb kCrimson{171, 20, 50};

// Sets nothing, so every field keeps the default of FontSpec. The fonts below override only the
// fields they name, and C++ requires those names in the order in which FontSpec declares them.
constexpr FontSpec kDefault{};
constexpr FontSpec kSans13{.px = 13};
constexpr FontSpec kSans16{.px = 16};
constexpr FontSpec kWinner{.px = 13, .bold = true, .color = kRed};
constexpr FontSpec kLink{.px = 16, .bold = true, .underline = true, .color = kLinkBlue};
constexpr FontSpec kTimes13Italic{.family = "Times New Roman", .px = 13, .italic = true};
constexpr FontSpec kTimes15Italic{.family = "Times New Roman", .px = 15, .italic = true};
constexpr FontSpec kTimes19Italic{.family = "Times New Roman", .px = 19, .italic = true};
constexpr FontSpec kTimes24Italic{.family = "Times New Roman", .px = 24, .italic = true};
constexpr FontSpec kTimes25Italic{.family = "Times New Roman", .px = 25, .italic = true};
constexpr FontSpec kTimes27Italic{.family = "Times New Roman", .px = 27, .italic = true};
constexpr FontSpec kMenuButton{
    .family = "Times New Roman", .px = 19, .italic = true, .color = kNavy};
constexpr FontSpec kTitle{
    .family = "Georgia", .px = 96, .bold = true, .italic = true, .color = kCrimson};

const char* const kMakerHint = "Игру придумал и сделал Tarvik";
// The starting hint of all sixteen buttons that addBattleHero makes, eight for each hero.
const char* const kSlotHint = "Пустой слот";

// Memos loaded with lines end every line, the last one included, with a line break.
std::string lines(std::initializer_list<std::string> ls) {
    std::string out;
    // For example {"a", "b"} gives "a\nb\n", and an empty list gives an empty string.
    for (const std::string& l : ls) out += l + "\n";
    return out;
}

std::string versionsText() {
    // Each list item becomes a line of its own, so long sentences are broken by hand to fit the
    // memo. The host and the mail address come from the same functions as the links in
    // info_screens.cpp, which keeps the text and the links in agreement.
    return lines({"Версия 1.01", "+ добавлено.", "* изменено.", "1.* Шрифт в глалвном меню.",
                  "2.* Покупка артефактов.", "3.* Баланс.", "наш Сайт в ",
                  "интернете:" + makerWebHost(), "Наш электронный ", "адрес:" + makerEmail(),
                  "Если вы нашли баги,глюки,надоработки или ", "просто",
                  "у вас есть идея  п оповоду игры ", "ОБЯЗАТЕЛЬНО ", "напишите нам письмо."});
}

std::vector<std::string> classItems() {
    std::vector<std::string> items;
    // Classes count from 1 and list items from 0, so item 0 is class 1 and a chosen item is the
    // class number minus one. clasRow's result is dereferenced without a test, so c must stay
    // within 1..kClassCount.
    for (int c = 1; c <= kClassCount; ++c) items.emplace_back(clasRow(c)->listText);
    return items;
}

void addMainMenu(std::vector<ControlSpec>& t) {
    t.push_back({.id = Ctl::Label1,
                 .x = 288,
                 .y = 40,
                 .w = 231,
                 .h = 27,
                 .text = "Tarvik present...",
                 .font = kTimes24Italic,
                 .visible = true,
                 .fixedText = true});
    t.push_back({.id = Ctl::Label2,
                 .x = 240,
                 .y = 96,
                 .w = 319,
                 .h = 109,
                 .text = "Dolmir",
                 .font = kTitle,
                 .hint = kMakerHint,
                 .cursor = Cursor::Help,
                 .visible = true,
                 .fixedText = true});
    t.push_back({.id = Ctl::Label3,
                 .x = 608,
                 .y = 568,
                 .w = 184,
                 .h = 16,
                 .text = "Tarvik Games, 2006-2026",
                 .font = kSans13,
                 .hint = kMakerHint,
                 .cursor = Cursor::Help,
                 .visible = true,
                 .fixedText = true});
    t.push_back({.id = Ctl::Label4,
                 .x = 728,
                 .y = 552,
                 .w = 61,
                 .h = 13,
                 .text = "Версия 1.02",
                 .visible = true,
                 .fixedText = true});
    const char* menu[] = {"Новая игра", "Авторы", "Обучение", "Версии", "Выход"};
    // Follows the order of controls.h, where Button1 comes after Button4, not the order of the
    // numbers. Each id takes the caption at the same place in menu, so Button1 gets "Выход".
    const Ctl ids[] = {Ctl::Newgame, Ctl::Button2, Ctl::Button3, Ctl::Button4, Ctl::Button1};
    for (int i = 0; i < 5; ++i) {
        // The tops are 240, 296, 352, 408 and 464. The step of 56 is one less than the height of
        // 57, so neighbouring buttons overlap by one pixel.
        t.push_back({.id = ids[i],
                     .kind = Kind::Button,
                     .x = 304,
                     .y = 240 + 56 * i,
                     .w = 185,
                     .h = 57,
                     .text = menu[i],
                     .font = kMenuButton,
                     .visible = true,
                     .fixedText = true});
    }
    // The right-hand picture comes first because controls.h lists Image1 before Image2. The two
    // leave x from 258 to 544 free for the column of menu buttons.
    t.push_back({.id = Ctl::Image1,
                 .kind = Kind::Picture,
                 .x = 544,
                 .y = 200,
                 .w = 250,
                 .h = 350,
                 .visible = true});
    t.push_back({.id = Ctl::Image2,
                 .kind = Kind::Picture,
                 .x = 8,
                 .y = 200,
                 .w = 250,
                 .h = 350,
                 .visible = true});
    // Alone among the rows of this function it doesn't set .visible, and it has no text or size of
    // its own, only a place, the winner's font and a hint.
    t.push_back({.id = Ctl::Label5, .x = 8, .y = 576, .font = kWinner, .hint = "Поздравляем"});
}

// A nickname box's "Играет компьютер", to its right on the same line.
ControlSpec computerBox(Ctl id, int y) {
    // Starts 15 pixels past the nickname box, which ends at x 432 + 121 = 553. The height is that
    // of the box too, so passing the box's own y lines the two up.
    return {.id = id,
            .kind = Kind::Check,
            .x = 568,
            .y = y,
            .w = 129,
            .h = 21,
            .text = "Играет компьютер"};
}

// Holds two screens, the choice of gold and the nicknames. They share space: gold300 covers part
// of the area of ComputerLevel, so controls of the two must not be shown together.
void addNewGame(std::vector<ControlSpec>& t) {
    t.push_back({.id = Ctl::howmany,
                 .x = 224,
                 .y = 216,
                 .w = 344,
                 .h = 16,
                 .text = "Сколько золота изначально дается каждому герою?",
                 .font = kSans13});
    // The three arrays are read with one index, so an entry must keep its place in all of them:
    // gold300, its caption and x 304 belong together. As on the main menu, the step of 184 is one
    // less than the width.
    const Ctl gold[] = {Ctl::gold200, Ctl::gold300, Ctl::gold500};
    const char* goldText[] = {"200 золотых монет", "300 золотых монет", "500 золотых монет"};
    const int goldX[] = {120, 304, 488};
    for (int i = 0; i < 3; ++i) {
        t.push_back({.id = gold[i],
                     .kind = Kind::Button,
                     .x = goldX[i],
                     .y = 408,
                     .w = 185,
                     .h = 57,
                     .text = goldText[i],
                     .font = kTimes19Italic});
    }
    t.push_back({.id = Ctl::p1name,
                 .x = 248,
                 .y = 192,
                 .w = 169,
                 .h = 16,
                 .text = "Введите свой ник игрок 1:",
                 .font = kSans13});
    // The box starts with a default nickname rather than empty; EditName2 takes the second entry
    // of the same array.
    t.push_back({.id = Ctl::EditName1,
                 .kind = Kind::Edit,
                 .x = 432,
                 .y = 192,
                 .w = 121,
                 .h = 21,
                 .text = kFirstNames[0],
                 .background = Background::Window});
    // Added here, not beside Computer2, because its id stands between EditName1 and p2name.
    // Grouping the check boxes would make buildTable throw.
    t.push_back(computerBox(Ctl::Computer1, 192));
    t.push_back({.id = Ctl::p2name,
                 .x = 248,
                 .y = 248,
                 .w = 169,
                 .h = 16,
                 .text = "Введите свой ник игрок 2:",
                 .font = kSans13});
    t.push_back({.id = Ctl::EditName2,
                 .kind = Kind::Edit,
                 .x = 432,
                 .y = 248,
                 .w = 121,
                 .h = 21,
                 .text = kFirstNames[1],
                 .background = Background::Window});
    t.push_back(computerBox(Ctl::Computer2, 248));
    t.push_back({.id = Ctl::Savenames,
                 .kind = Kind::Button,
                 .x = 344,
                 .y = 312,
                 .w = 113,
                 .h = 41,
                 .text = "Запомнить имена"});
    // Under "Запомнить имена", centred on it.
    t.push_back({.id = Ctl::ComputerLevel,
                 .kind = Kind::RadioGroup,
                 .x = 320,
                 .y = 376,
                 .w = 161,
                 .h = 89,
                 .text = "Сила компьютера",
                 .items = {"Новичок", "Боец", "Мастер"},
                 .selected = kFirstLevel});
}

void addClassChoice(std::vector<ControlSpec>& t) {
    // Reaches down to y 31, so the first class line can start at 40.
    t.push_back({.id = Ctl::Chooseclasslabel,
                 .x = 280,
                 .y = 0,
                 .w = 232,
                 .h = 31,
                 .text = "Выбор класса героя",
                 .font = kTimes27Italic});
    // Each class's line, one under another, each centred on its own width.
    struct Place {
        int x, y, w;
    };
    // Entry c - 1 belongs to class c. The tops step by 40 except the last, which steps by 48, so
    // they are listed rather than computed. If kClassCount grew without a new entry here, the
    // missing one would be all zeros, putting a line of no width in the corner; a new class also
    // needs its own id after Druid in controls.h.
    constexpr Place kPlaces[kClassCount] = {{104, 40, 571},  {64, 80, 656},   {128, 120, 545},
                                            {168, 160, 462}, {112, 200, 578}, {72, 240, 648},
                                            {128, 288, 544}};
    for (int c = 1; c <= kClassCount; ++c) {
        const Place& p = kPlaces[c - 1];
        // Relies on the class labels standing side by side in controls.h in class order: c = 1
        // gives MagOgnya and c = 7 gives Druid.
        t.push_back({.id = nth(Ctl::MagOgnya, c - 1),
                     .x = p.x,
                     .y = p.y,
                     .w = p.w,
                     .h = 16,
                     .text = clasRow(c)->description,
                     .font = kSans13});
    }
    for (Ctl id : {Ctl::ChooseHero1, Ctl::ChooseHero2}) {
        // The two lists differ only in id and x. Neither sets .selected, unlike ComputerLevel, so
        // they start with the default selection of ControlSpec.
        t.push_back({.id = id,
                     .kind = Kind::RadioGroup,
                     .x = id == Ctl::ChooseHero1 ? 0 : 624,
                     .y = 320,
                     .w = 169,
                     .h = 225,
                     .font = kTimes13Italic,
                     .items = classItems()});
    }
    t.push_back({.id = Ctl::Saveclases,
                 .kind = Kind::Button,
                 .x = 352,
                 .y = 464,
                 .w = 97,
                 .h = 41,
                 .text = "Готово"});
}

// Each hero has seven ids in a row, four labels and then three buttons, so both columns come from
// one loop. Here hero counts from 0, while addBattleHero takes 1 or 2.
void addTraining(std::vector<ControlSpec>& t) {
    for (int hero = 0; hero < 2; ++hero) {
        const int x = hero == 0 ? 8 : 512;
        const Ctl first = hero == 0 ? Ctl::NameProkachka1 : Ctl::NameProkachka2;
        for (int i = 0; i < 4; ++i) {  // name, class, characteristics, points left
            // Only place and font are given, without text or size. The tops are 16, 56, 96 and
            // 136, which leaves the buttons free to start at 192.
            t.push_back({.id = nth(first, i), .x = x, .y = 16 + 40 * i, .font = kSans13});
        }
        const char* texts[] = {"+1 к силе", "+1 к концентрацие", "+1 к ловкости"};
        for (int i = 0; i < 3; ++i) {
            // The 4 skips the hero's labels. For the second hero and i = 2 this is
            // nth(NameProkachka2, 6), which is LovkProkachka2, at x 512 and y 192 + 64 = 256.
            t.push_back({.id = nth(first, 4 + i),
                         .kind = Kind::Button,
                         .x = x,
                         .y = 192 + 32 * i,
                         .w = 129,
                         .h = 33,
                         .text = texts[i],
                         .font = kTimes15Italic});
        }
    }
    // One button serves both heroes and stands between their columns. It must come after the loop,
    // since its id follows those of the second hero.
    t.push_back({.id = Ctl::KonecProkachka,
                 .kind = Kind::Button,
                 .x = 288,
                 .y = 360,
                 .w = 97,
                 .h = 41,
                 .text = "Готово"});
}

void addShop(std::vector<ControlSpec>& t) {
    t.push_back({.id = Ctl::ArtChoise, .x = 264, .y = 8, .font = kTimes25Italic});
    t.push_back({.id = Ctl::dengi1, .x = 344, .y = 104, .font = kSans13});
    // One top for each of the nine labels. The step is 24 except between the third and the fourth,
    // where it is 32, so the values can't come from a formula like the other columns.
    const int tops[] = {112, 136, 160, 192, 216, 240, 264, 288, 312};
    for (int i = 0; i < 9; ++i) {  // hpshop .. uclonshop
        // The nine ids from hpshop to uclonshop must stay adjacent in controls.h, or a label would
        // be given another's row.
        t.push_back({.id = nth(Ctl::hpshop, i), .x = 184, .y = tops[i], .font = kSans13});
    }
    // Starts with the line for an empty purchase list, the same constant that other code can
    // include from the game's headers.
    t.push_back({.id = Ctl::OstalMesto,
                 .x = 192,
                 .y = 568,
                 .w = 176,
                 .h = 16,
                 .text = kNothingBoughtLine,
                 .font = kSans13});
    t.push_back({.id = Ctl::KonecShop1,
                 .kind = Kind::Button,
                 .x = 416,
                 .y = 552,
                 .w = 121,
                 .h = 33,
                 .text = "Готово"});
    // Three columns of seven buttons, filled from top to bottom. Artifact 10 has n - 1 = 9, so it
    // goes to column 9 / 7 = 1 and row 9 % 7 = 2, at x 328 and y 328 + 64 = 392. There is room for
    // 21: artifact 22 would read past the end of this array.
    const int columns[] = {152, 328, 512};
    for (int n = 1; n <= kArtifactCount; ++n) {
        // Artifacts count from 1, and the result of artRow is dereferenced at once, so n must be a
        // number that has a row. The button for artifact n is Art1 moved on by n - 1.
        const ArtRow& a = *artRow(n);
        t.push_back({.id = nth(Ctl::Art1, n - 1),
                     .kind = Kind::Button,
                     .x = columns[(n - 1) / 7],
                     .y = 328 + 32 * ((n - 1) % 7),
                     .w = 129,
                     .h = 33,
                     .text = a.name,
                     .hint = a.shopHint});
    }
}

// Adds 36 rows for one hero: 13 captions, 13 values, 2 gauges and 8 buttons, in the order of
// controls.h. Any hero other than 1 gives the right-hand side. Captions, values and gauges of hero
// 2 stand 560 pixels right of those of hero 1, but the buttons stand 672 to the right.
void addBattleHero(std::vector<ControlSpec>& t, int hero) {
    const bool left = hero == 1;
    const Ctl first = left ? Ctl::Clas1 : Ctl::Clas2;
    // In the order of the ids from Clas to Lovk; swapping two entries would put a caption beside
    // the wrong value without buildTable noticing, as it checks ids only.
    const char* captions[] = {
        "Клас героя", "Имя",      "НР",        "МР",   "регенерация НР", "регенерация МР", "Атака",
        "Защита",     "Точность", "Уклонение", "Сила", "Концентрация",   "Ловкость"};
    for (int i = 0; i < 13; ++i) {
        t.push_back(
            {.id = nth(first, i), .x = left ? 8 : 568, .y = 8 + 16 * i, .text = captions[i]});
    }
    for (int i = 0; i < 13; ++i) {  // HarClas .. HarLovk; HP and MP sit right of their gauges
        // Rows 2 and 3 are HP and MP, at y 40 and 56, the tops of the two gauges. A gauge of hero
        // 1 covers x 32 to 137, so a value at the usual 112 would lie on it; the extra 32 moves it
        // to 144.
        const bool gaugeRow = i == 2 || i == 3;
        // The value ids follow the 13 caption ids, so 13 + i is the value for caption i: i = 2
        // gives HarHP1 beside HP1.
        t.push_back({.id = nth(first, 13 + i),
                     .x = (left ? 112 : 672) + (gaugeRow ? 32 : 0),
                     .y = 8 + 16 * i});
    }
    // Gauges are numbered across both heroes, two for each, so the second hero starts at CGauge3.
    // The MP gauge is the next id after this one.
    const Ctl hpGauge = left ? Ctl::CGauge1 : Ctl::CGauge3;
    t.push_back({.id = hpGauge,
                 .kind = Kind::Gauge,
                 .x = left ? 32 : 592,
                 .y = 40,
                 .w = 105,
                 .h = 13,
                 .gaugeColor = kRed});
    t.push_back({.id = nth(hpGauge, 1),
                 .kind = Kind::Gauge,
                 .x = left ? 32 : 592,
                 .y = 56,
                 .w = 105,
                 .h = 13,
                 .gaugeColor = kBlue});
    const Ctl firstButton = left ? Ctl::A1 : Ctl::B1;
    // Slots 1 to 6 run from y 256 to 416 in steps of 32. Slots 7 and 8 form a group of their own
    // at 480 and 512, below a gap, and their captions count from 1 again: k = 7 ends in k - 6 = 1.
    for (int k = 1; k <= 8; ++k) {
        const std::string caption =
            k <= 6 ? "Арт" + std::to_string(k) : "Нач.машка" + std::to_string(k - 6);
        t.push_back({.id = nth(firstButton, k - 1),
                     .kind = Kind::Button,
                     .x = left ? 0 : 672,
                     .y = k <= 6 ? 256 + 32 * (k - 1) : 480 + 32 * (k - 7),
                     .w = 129,
                     .h = 33,
                     .text = caption,
                     .hint = kSlotHint,
                     .cursor = Cursor::Cross});
    }
}

// The three loops over the five zones can't be merged: controls.h lists all zone buttons, then all
// ProcentGolova labels, then all AtakaGolova labels. One loop adding three rows per zone would mix
// the ids and fail the order check.
void addBattleMiddle(std::vector<ControlSpec>& t) {
    t.push_back({.id = Ctl::hodit, .x = 344, .y = 24});
    const char* zones[] = {"Голова", "Грудь", "Живот", "Руки", "Ноги"};
    for (int z = 0; z < 5; ++z) {
        // Zone z has its button at y 48 + 32 * z, and its two labels stand 8 pixels lower, on
        // either side of it. For z = 4 that is Nogi at 176 and its labels at 184.
        t.push_back({.id = nth(Ctl::Golova, z),
                     .kind = Kind::Button,
                     .x = 328,
                     .y = 48 + 32 * z,
                     .w = 129,
                     .h = 33,
                     .text = zones[z],
                     .cursor = Cursor::Cross});
    }
    for (int z = 0; z < 5; ++z)
        t.push_back({.id = nth(Ctl::ProcentGolova, z), .x = 280, .y = 56 + 32 * z});
    // nth works here although one name in the family, atakaZivot, is spelled with a small letter:
    // it counts positions, not names.
    for (int z = 0; z < 5; ++z)
        t.push_back({.id = nth(Ctl::AtakaGolova, z), .x = 472, .y = 56 + 32 * z});
    // Fills the space between the two columns of slot buttons, x 136 to 665, from just under the
    // zone buttons down to y 585.
    t.push_back({.id = Ctl::Memo1,
                 .kind = Kind::Memo,
                 .x = 136,
                 .y = 256,
                 .w = 529,
                 .h = 329,
                 .text = kBattleLogCaption,
                 .hint = "Тут можно найти много полезной информации",
                 .cursor = Cursor::Help,
                 .scroll = ScrollBars::Vertical,
                 .background = Background::Window});
}

void addInfoScreens(std::vector<ControlSpec>& t) {
    // The tutorial's memo is 321 wide, and the two buttons under it, 161 each with one pixel of
    // overlap, span the same width. A change of one width calls for the other two.
    t.push_back({.id = Ctl::Memo2,
                 .kind = Kind::Memo,
                 .x = 240,
                 .y = 120,
                 .w = 321,
                 .h = 217,
                 .text = kTutorialIntroLines,
                 .font = kSans13,
                 .background = Background::ScrollBar});
    t.push_back({.id = Ctl::Nazad,
                 .kind = Kind::Button,
                 .x = 240,
                 .y = 336,
                 .w = 161,
                 .h = 49,
                 .text = "Назад",
                 .font = kSans13});
    t.push_back({.id = Ctl::Dalse,
                 .kind = Kind::Button,
                 .x = 400,
                 .y = 336,
                 .w = 161,
                 .h = 49,
                 .text = "Дальше",
                 .font = kSans13});
    // The text is put together once, when the table is built, and stays in the row from then on.
    t.push_back({.id = Ctl::Memo3,
                 .kind = Kind::Memo,
                 .x = 240,
                 .y = 112,
                 .w = 321,
                 .h = 225,
                 .text = versionsText(),
                 .font = kSans13,
                 .scroll = ScrollBars::Vertical,
                 .background = Background::ScrollBar});
    // Stands directly under both Memo3 and Memo4, which end at y 337, and serves as the way back
    // from either.
    t.push_back({.id = Ctl::Button5,
                 .kind = Kind::Button,
                 .x = 296,
                 .y = 336,
                 .w = 193,
                 .h = 49,
                 .text = "Назад",
                 .font = kSans16});
    // The row holds just the caption and looks of the link. The address is made at the time of the
    // click, in StaticText1Click.
    t.push_back({.id = Ctl::StaticText1,
                 .kind = Kind::Link,
                 .x = 248,
                 .y = 416,
                 .w = 290,
                 .h = 24,
                 .text = "Скачать последнюю версию игры",
                 .font = kLink,
                 .cursor = Cursor::Hand,
                 .border = true});
    t.push_back({.id = Ctl::StaticText2,
                 .kind = Kind::Link,
                 .x = 304,
                 .y = 448,
                 .w = 189,
                 .h = 24,
                 .text = "Написать мне письмо",
                 .font = kLink,
                 .cursor = Cursor::Hand,
                 .border = true});
    // Has exactly the rectangle of Memo3, so only one of the two may be shown at a time. It comes
    // after the links because its id does.
    t.push_back({.id = Ctl::Memo4,
                 .kind = Kind::Memo,
                 .x = 240,
                 .y = 112,
                 .w = 321,
                 .h = 225,
                 .text = lines({"Автор идеи и программист: Tarvik", "Рисунки: Tarvik",
                                "Баланс и тексты: Tarvik", "Спасибо всем, кто играл!"}),
                 .font = kSans13,
                 .scroll = ScrollBars::Vertical,
                 .background = Background::ScrollBar});
}

// "Продолжить игру": on the main menu only when the last game was left under way, above the
// menu's own buttons, in the menu's font.
void addResume(std::vector<ControlSpec>& t) {
    // Lower than the other menu buttons, 33 instead of 57, because the title ends at y 205 and the
    // first menu button starts at 240. Added after the info screens, not with the menu, to match
    // the place of its id.
    t.push_back({.id = Ctl::Resume,
                 .kind = Kind::Button,
                 .x = 304,
                 .y = 204,
                 .w = 185,
                 .h = 33,
                 .text = "Продолжить игру",
                 .font = kMenuButton});
}

// "Игра по сети": below the menu's own buttons, as "Продолжить игру" is above them. The network
// screen stands where the versions and authors screens do, in their fonts; the status line
// runs along the bottom edge, which no screen uses, and the two buttons of a player whose
// opponent has gone sit in the bottom corners, free on every screen of a game.
void addNetwork(std::vector<ControlSpec>& t) {
    // Continues the menu column: the last menu button ends at y 464 + 57 = 521, so this one
    // overlaps it by one pixel, as those do each other.
    t.push_back({.id = Ctl::NetGame,
                 .kind = Kind::Button,
                 .x = 304,
                 .y = 520,
                 .w = 185,
                 .h = 33,
                 .text = "Игра по сети",
                 .font = kMenuButton,
                 .fixedText = true});
    t.push_back({.id = Ctl::NetTitle,
                 .x = 240,
                 .y = 48,
                 .w = 321,
                 .h = 33,
                 .text = "Игра по сети",
                 .font = kTimes27Italic,
                 .fixedText = true});
    // The port is plain text in this hint and again in the hint of NetAddress, so a change of port
    // has to be made in both.
    t.push_back({.id = Ctl::NetHost,
                 .kind = Kind::Button,
                 .x = 240,
                 .y = 96,
                 .w = 321,
                 .h = 49,
                 .text = "Создать игру",
                 .font = kSans16,
                 .hint = "Ждать соперника на этой машине, порт 41900",
                 .fixedText = true});
    t.push_back({.id = Ctl::NetAddressLabel,
                 .x = 240,
                 .y = 160,
                 .w = 321,
                 .h = 16,
                 .text = "Адрес игры (имя или адрес машины, можно с :порт)",
                 .font = kDefault,
                 .fixedText = true});
    // Box and button share one line: 193 wide, a gap of 7, then 121, which adds up to the 321 of
    // the other rows of this screen.
    t.push_back({.id = Ctl::NetAddress,
                 .kind = Kind::Edit,
                 .x = 240,
                 .y = 180,
                 .w = 193,
                 .h = 25,
                 .font = kSans13,
                 .hint = "Например 192.168.1.5, dolmir.local:41900 или [fe80::1]:41900"});
    t.push_back({.id = Ctl::NetJoin,
                 .kind = Kind::Button,
                 .x = 440,
                 .y = 180,
                 .w = 121,
                 .h = 25,
                 .text = "Присоединиться",
                 .font = kSans13,
                 .fixedText = true});
    t.push_back({.id = Ctl::NetFoundLabel,
                 .x = 240,
                 .y = 224,
                 .w = 321,
                 .h = 16,
                 .text = "Игры в локальной сети (выберите одну):",
                 .font = kDefault,
                 .fixedText = true});
    t.push_back({.id = Ctl::NetFound,
                 .kind = Kind::Memo,
                 .x = 240,
                 .y = 244,
                 .w = 321,
                 .h = 89,
                 .font = kSans13,
                 .hint = "Щёлкните игру, чтобы взять её адрес",
                 .scroll = ScrollBars::Vertical,
                 .background = Background::Window});
    // The gap between the list, which ends at y 333, and this button is taken by NetServer, whose
    // row is added in addServer.
    t.push_back({.id = Ctl::NetBack,
                 .kind = Kind::Button,
                 .x = 296,
                 .y = 416,
                 .w = 193,
                 .h = 49,
                 .text = "Назад",
                 .font = kSans16,
                 .fixedText = true});
    // Starts at y 586, just below the two corner buttons, which end at 585, so the line can be
    // shown together with them. Its text is left unset here.
    t.push_back({.id = Ctl::NetStatus, .x = 8, .y = 586, .w = 592, .h = 14});
    // Fits under the last slot button of the battle screen, which ends at y 512 + 33 = 545.
    t.push_back({.id = Ctl::NetTakeWin,
                 .kind = Kind::Button,
                 .x = 0,
                 .y = 552,
                 .w = 129,
                 .h = 33,
                 .text = "Забрать победу",
                 .fixedText = true});
    // One pixel further left than the slot buttons above it, which start at 672, so that its right
    // edge falls on exactly 800.
    t.push_back({.id = Ctl::NetComputer,
                 .kind = Kind::Button,
                 .x = 671,
                 .y = 552,
                 .w = 129,
                 .h = 33,
                 .text = "Доиграть с «Бойцом»",
                 .hint = "Героя соперника поведёт компьютер, уровень «Боец»",
                 .fixedText = true});
}

// "Через сервер": the server screen stands where the network screen does, in its fonts: the
// server and the player's name on it first, then the three ways into a match, then the open
// matches, which a click takes the code of.
void addServer(std::vector<ControlSpec>& t) {
    // Stands on the network screen, between its list and its back button, but is added here
    // because its id comes after NetComputer, with those of the server screen.
    t.push_back({.id = Ctl::NetServer,
                 .kind = Kind::Button,
                 .x = 240,
                 .y = 352,
                 .w = 321,
                 .h = 49,
                 .text = "Через сервер",
                 .font = kSans16,
                 .hint = "Играть через сервер в интернете: по коду друга или с любым, кто ждёт",
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerTitle,
                 .x = 240,
                 .y = 48,
                 .w = 321,
                 .h = 33,
                 .text = "Через сервер",
                 .font = kTimes27Italic,
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerAddressLabel,
                 .x = 240,
                 .y = 96,
                 .w = 321,
                 .h = 16,
                 .text = "Адрес сервера (имя или адрес машины, можно с :порт)",
                 .font = kDefault,
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerAddress,
                 .kind = Kind::Edit,
                 .x = 240,
                 .y = 116,
                 .w = 321,
                 .h = 25,
                 .font = kSans13,
                 .hint = "Например dolmir.example.org, tls://dolmir.example.org:4222 или "
                         "127.0.0.1:4222"});
    // One label for the two boxes below it, the name on the left and the password on the right.
    t.push_back({.id = Ctl::ServerUserLabel,
                 .x = 240,
                 .y = 152,
                 .w = 321,
                 .h = 16,
                 .text = "Имя и пароль на сервере",
                 .font = kDefault,
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerUser,
                 .kind = Kind::Edit,
                 .x = 240,
                 .y = 172,
                 .w = 157,
                 .h = 25,
                 .font = kSans13,
                 .hint = "Латинские буквы, цифры, - и _"});
    // The only row in the table that sets .secret, as its text is a password.
    t.push_back({.id = Ctl::ServerPassword,
                 .kind = Kind::Edit,
                 .x = 404,
                 .y = 172,
                 .w = 157,
                 .h = 25,
                 .font = kSans13,
                 .hint = "Пароль не сохраняется",
                 .secret = true});
    // This button and the next repeat the columns of the two boxes above, 157 wide at x 240 and
    // 404, so the four should be moved together.
    t.push_back({.id = Ctl::ServerCreate,
                 .kind = Kind::Button,
                 .x = 240,
                 .y = 212,
                 .w = 157,
                 .h = 33,
                 .text = "Создать",
                 .font = kSans13,
                 .hint = "Новая игра на сервере: её код нужно сказать другу",
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerQuick,
                 .kind = Kind::Button,
                 .x = 404,
                 .y = 212,
                 .w = 157,
                 .h = 33,
                 .text = "Быстрая игра",
                 .font = kSans13,
                 .hint = "Играть с первым, кто ждёт соперника",
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerCodeLabel,
                 .x = 240,
                 .y = 256,
                 .w = 321,
                 .h = 16,
                 .text = "Код друга",
                 .font = kDefault,
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerCode,
                 .kind = Kind::Edit,
                 .x = 240,
                 .y = 276,
                 .w = 193,
                 .h = 25,
                 .font = kSans13,
                 .hint = "Шесть латинских букв, например KQZWMB"});
    t.push_back({.id = Ctl::ServerEnter,
                 .kind = Kind::Button,
                 .x = 440,
                 .y = 276,
                 .w = 121,
                 .h = 25,
                 .text = "Войти",
                 .font = kSans13,
                 .fixedText = true});
    t.push_back({.id = Ctl::ServerLobbyLabel,
                 .x = 240,
                 .y = 316,
                 .w = 321,
                 .h = 16,
                 .text = "Открытые игры на сервере (выберите одну):",
                 .font = kDefault,
                 .fixedText = true});
    // Ends at y 425, lower than the list of the network screen, which is why the back button below
    // stands at 444 and not at 416 as there.
    t.push_back({.id = Ctl::ServerLobby,
                 .kind = Kind::Memo,
                 .x = 240,
                 .y = 336,
                 .w = 321,
                 .h = 89,
                 .font = kSans13,
                 .hint = "Щёлкните игру, чтобы взять её код",
                 .scroll = ScrollBars::Vertical,
                 .background = Background::Window});
    t.push_back({.id = Ctl::ServerBack,
                 .kind = Kind::Button,
                 .x = 296,
                 .y = 444,
                 .w = 193,
                 .h = 49,
                 .text = "Назад",
                 .font = kSans16,
                 .fixedText = true});
}

std::vector<ControlSpec> buildTable() {
    std::vector<ControlSpec> t;
    // The final size is known, so the vector needn't move its rows while it grows.
    t.reserve(kControlCount);
    // The calls follow the groups of controls.h, and their order is part of the contract: swapping
    // two would shift every row between them.
    addMainMenu(t);
    addNewGame(t);
    addClassChoice(t);
    addTraining(t);
    addShop(t);
    addBattleHero(t, 1);
    addBattleHero(t, 2);
    addBattleMiddle(t);
    addInfoScreens(t);
    addResume(t);
    addNetwork(t);
    addServer(t);
    // The table is read by control index, so its rows must follow the order of the ids.
    if (static_cast<int>(t.size()) != kControlCount)
        throw std::logic_error("layout: row count");
    // The count alone would miss two swapped rows. If Label2 were added before Label1, row 0 would
    // hold an id with index 1 and the first lookup would throw here instead of quietly giving
    // controls each other's place and text.
    for (size_t i = 0; i < t.size(); ++i) {
        if (index(t[i].id) != static_cast<int>(i))
            throw std::logic_error("layout: row order");
    }
    return t;
}

}  // namespace

const std::vector<ControlSpec>& layoutTable() {
    // Built on the first call, and C++ makes other threads that arrive meanwhile wait for it. If
    // buildTable throws, the table stays unbuilt and the next call tries again. The reference
    // stays valid for later use because the vector is static and const.
    static const std::vector<ControlSpec> table = buildTable();
    return table;
}

}  // namespace dolmir
