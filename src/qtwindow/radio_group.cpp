// radio_group.cpp: the radio group's items, spread evenly down the frame.
#include "qtwindow/radio_group.h"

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
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

void RadioGroup::select(int item) {
    if (QAbstractButton* b = buttons_.button(item))
        b->setChecked(true);
}

void RadioGroup::focusSelected() {
    QAbstractButton* b = buttons_.checkedButton();
    if (!b && !buttons_.buttons().isEmpty())
        b = buttons_.buttons().first();
    if (b)
        b->setFocus(Qt::OtherFocusReason);
}

}  // namespace dolmir
