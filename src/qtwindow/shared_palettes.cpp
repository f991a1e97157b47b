// shared_palettes.cpp: the row's colours over a widget's own palette, every role set.
#include "qtwindow/shared_palettes.h"

namespace dolmir {

namespace {

QPalette inRowColors(const QPalette& natural, const ControlSpec& row) {
    QPalette pal = natural;
    // A palette with every role of every group set is taken by a widget as it is; with any
    // role left to the parent, the widget would make a copy of its own.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            pal.setBrush(group, role, natural.brush(group, role));
        }
    }
    const QColor ink(row.font.color.r, row.font.color.g, row.font.color.b);
    // The control's own ink while a player can use it; a disabled one (a computer hero's class
    // list) keeps the style's grey, so that it looks out of reach.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, ink);
        pal.setColor(g, QPalette::ButtonText, ink);
        pal.setColor(g, QPalette::Text, ink);
    }
    if (row.background == Background::ScrollBar) {
        pal.setColor(QPalette::Base, QColor(200, 200, 200));
    }
    return pal;
}

}  // namespace

const QPalette& SharedPalettes::forRow(const QPalette& natural, const ControlSpec& row) {
    for (const Shared& s : shared_) {
        if (s.ink == row.font.color && s.background == row.background && s.natural == natural)
            return s.palette;
    }
    shared_.push_back({natural, row.font.color, row.background, inRowColors(natural, row)});
    return shared_.back().palette;
}

}  // namespace dolmir
