// layout.h: the layout table, one row per control, from which the window builds its widgets.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/controls.h"

namespace dolmir {

enum class Kind { Label, Button, Edit, RadioGroup, Memo, Picture, Link, Gauge, Check };
enum class Cursor { Arrow, Help, Hand, Cross };
enum class ScrollBars { None, Vertical };
enum class Background { Form, Window, ScrollBar };

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct FontSpec {
    const char* family = "MS Sans Serif";
    int px = 11;  // pixel height
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb color{};
};

struct ControlSpec {
    Ctl id{};
    Kind kind = Kind::Label;
    int x = 0, y = 0;
    int w = 0, h = 0;  // 0 x 0: a label sized to its text
    std::string text;  // caption, edit or memo text, radio group title, check box caption
    FontSpec font{};
    std::string hint;
    Cursor cursor = Cursor::Arrow;
    ScrollBars scroll = ScrollBars::None;
    bool visible = false;
    std::vector<std::string> items;  // radio group items
    int selected = 0;                // the radio group's item selected at start
    Background background = Background::Form;
    bool border = false;  // link texts carry a single border
    Rgb gaugeColor{};
    int gaugeMax = 100;  // a gauge starts at 0 of 100 until the battle sets it
    // The layout's text is all the control ever shows: the game never writes it, so no player's
    // name shows in it, and each of its letters is in the font's stand-in.
    bool fixedText = false;
    // An edit box whose text is shown as dots: a password.
    bool secret = false;
};

// Indexed by control id: row i describes the control whose index is i.
const std::vector<ControlSpec>& layoutTable();

inline const ControlSpec& layoutRow(Ctl c) {
    return layoutTable()[static_cast<size_t>(index(c))];
}

}  // namespace dolmir
