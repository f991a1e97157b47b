// keyboard.cpp: reading order, a screen's first focus, the Enter key on buttons and the zone keys.
#include "qtwindow/keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "qtwindow/radio_group.h"
#include "shell/layout.h"

namespace dolmir {

namespace {

bool takesKeyboard(Kind kind) {
    return kind == Kind::Edit || kind == Kind::RadioGroup || kind == Kind::Button ||
           kind == Kind::Check || kind == Kind::Memo;
}

// A setting that a button takes, met before that button however they are placed: the
// computer's strength takes effect when "Запомнить имена" is clicked, so a player who tabs to
// the button has passed the strength on the way.
struct SettingOfButton {
    Ctl setting;
    Ctl button;
};
constexpr SettingOfButton kSettingsBeforeButtons[] = {{Ctl::ComputerLevel, Ctl::Savenames}};

std::vector<Ctl> sortedByReading() {
    std::vector<Ctl> order;
    for (const ControlSpec& row : layoutTable()) {
        if (takesKeyboard(row.kind))
            order.push_back(row.id);
    }
    std::stable_sort(order.begin(), order.end(), [](Ctl a, Ctl b) {
        const ControlSpec& ra = layoutRow(a);
        const ControlSpec& rb = layoutRow(b);
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
    for (const SettingOfButton& s : kSettingsBeforeButtons) {
        order.erase(std::find(order.begin(), order.end(), s.setting));
        order.insert(std::find(order.begin(), order.end(), s.button), s.setting);
    }
    return order;
}

// Where Tab stops in a control: the control itself, or a radio group's items. Chained control
// by control, a group by its items: Qt moves a group's items along with it only as far as they
// follow it, and several groups side by side would tangle them.
QList<QWidget*> tabStops(QWidget* w) {
    QList<QWidget*> stops = {w};
    if (w->focusPolicy() == Qt::NoFocus)
        stops = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    stops.removeIf([](const QWidget* stop) { return stop->focusPolicy() == Qt::NoFocus; });
    return stops;
}

}  // namespace

const std::vector<Ctl>& readingOrder() {
    static const std::vector<Ctl> order = sortedByReading();
    return order;
}

bool takesFirstFocus(Ctl c) {
    const Kind kind = layoutRow(c).kind;
    return kind == Kind::Edit || kind == Kind::RadioGroup || kind == Kind::Button ||
           kind == Kind::Check;
}

void chainInReadingOrder(const std::vector<QWidget*>& widgets, Ctl c) {
    const std::vector<Ctl>& order = readingOrder();
    const auto at = std::find(order.begin(), order.end(), c);
    if (at == order.end())
        return;
    const auto built = [&widgets](Ctl other) { return widgets[static_cast<size_t>(index(other))]; };
    // The new control's stops go after the last stop of the built control before it; the first
    // control of all has every built one after it follow it again.
    QWidget* previous = nullptr;
    for (auto before = at; before != order.begin() && !previous;) {
        if (QWidget* w = built(*--before); w && !tabStops(w).isEmpty())
            previous = tabStops(w).back();
    }
    QList<QWidget*> chain = tabStops(built(c));
    if (!previous) {
        for (auto after = at + 1; after != order.end(); ++after) {
            if (QWidget* w = built(*after))
                chain += tabStops(w);
        }
    }
    for (QWidget* stop : chain) {
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

void giveFirstFocus(QWidget* control) {
    if (auto* group = qobject_cast<RadioGroup*>(control)) {
        group->focusSelected();
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
    // As Tab would: typing replaces what the box holds. Qt selects only for Tab itself, and
    // the focus of a window not yet active comes later, for another reason.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

std::optional<Ctl> zoneOfKey(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    const int zone = event.key() - Qt::Key_1;
    if (zone < 0 || zone >= 5)
        return std::nullopt;
    return nth(Ctl::Golova, zone);
}

void EnterPressesButtons::watch(QWidget* button) {
    button->installEventFilter(this);
}

bool EnterPressesButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Held down, Enter presses once, as Space does.
    if (!key->isAutoRepeat())
        static_cast<QAbstractButton*>(watched)->click();
    return true;
}

}  // namespace dolmir
