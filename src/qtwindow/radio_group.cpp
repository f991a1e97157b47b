// radio_group.cpp: the radio group's items, spread evenly down the frame, and the one item of
// them that Tab comes to.
#include "qtwindow/radio_group.h"

#include <QEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "qtwindow/widget_factory.h"

namespace dolmir {

RadioGroup::RadioGroup(const std::vector<std::string>& items, QWidget* parent) : QGroupBox(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 4, 4);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(escapeAmpersands(QString::fromStdString(items[i])), this);
        buttons_.addButton(b, static_cast<int>(i));
        column->addWidget(b);
        b->installEventFilter(this);
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
    connect(&buttons_, &QButtonGroup::buttonToggled, this, [this] { keepTabOnSelected(); });
    keepTabOnSelected();
}

void RadioGroup::select(int item) {
    if (QAbstractButton* b = buttons_.button(item))
        b->setChecked(true);
}

QAbstractButton* RadioGroup::tabStop() const {
    if (QAbstractButton* b = buttons_.checkedButton())
        return b;
    return buttons_.buttons().isEmpty() ? nullptr : buttons_.buttons().first();
}

void RadioGroup::focusSelected() {
    if (QAbstractButton* b = tabStop())
        b->setFocus(Qt::OtherFocusReason);
}

void RadioGroup::keepTabOnSelected() {
    // Qt leaves Tab on the item that had the focus last, the first of them before any had it,
    // whatever is selected: a player who tabs in must land on the selected item, which the
    // arrow keys move on from.
    const QAbstractButton* stop = tabStop();
    for (QAbstractButton* b : buttons_.buttons()) {
        const int policy =
            b == stop ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
        b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    // An item that took the focus without being selected (pressed and let go elsewhere) has
    // taken Tab for itself; it goes back to the selected one as the focus leaves.
    if (event->type() == QEvent::FocusOut)
        keepTabOnSelected();
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace dolmir
