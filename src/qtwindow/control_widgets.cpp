// control_widgets.cpp: building a control's widget on first need, in its place among the built.
#include "qtwindow/control_widgets.h"

#include <utility>

#include "qtwindow/keyboard.h"
#include "qtwindow/widget_factory.h"
#include "shell/layout.h"

namespace dolmir {

ControlWidgets::ControlWidgets(QWidget* form, std::function<void(Ctl, QWidget*)> wire)
    : form_(form), wire_(std::move(wire)), widgets_(static_cast<size_t>(kControlCount)) {}

void ControlWidgets::buildShownAtStart() {
    for (const ControlSpec& row : layoutTable()) {
        if (row.visible)
            get(row.id);
    }
}

QWidget* ControlWidgets::get(Ctl c) {
    if (QWidget* w = built(c))
        return w;
    return build(c);
}

QWidget* ControlWidgets::build(Ctl c) {
    QWidget* w = buildWidget(layoutRow(c), form_, palettes_);
    widgets_[static_cast<size_t>(index(c))] = w;
    // Controls lie over one another in layout order, as if every one had been built at once:
    // the new one goes under the first built control that follows it.
    for (int after = index(c) + 1; after < kControlCount; ++after) {
        if (QWidget* above = widgets_[static_cast<size_t>(after)]) {
            w->stackUnder(above);
            break;
        }
    }
    chainInReadingOrder(widgets_, c);
    wire_(c, w);
    return w;
}

std::string startText(Ctl c) {
    return layoutRow(c).text;
}

int startSelection(Ctl c) {
    const ControlSpec& row = layoutRow(c);
    const bool inList = row.selected >= 0 && static_cast<size_t>(row.selected) < row.items.size();
    return row.kind == Kind::RadioGroup && inList ? row.selected : -1;
}

bool startChecked(Ctl) {
    return false;
}

}  // namespace dolmir
