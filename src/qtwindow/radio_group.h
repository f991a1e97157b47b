// radio_group.h: a titled frame with one radio button per item.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <string>
#include <vector>

namespace dolmir {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const std::vector<std::string>& items, QWidget* parent);
    int selectedIndex() const { return buttons_.checkedId(); }
    void select(int item);
    // Gives the keyboard to the selected item.
    void focusSelected();
    int itemCount() const { return static_cast<int>(buttons_.buttons().size()); }

  signals:
    // A player clicked an item; select() does not emit it.
    void itemClicked(int item);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The item Tab and Backtab come to: the selected one, or the first while none is.
    QAbstractButton* tabStop() const;
    // Leaves Tab only the tab stop among the items.
    void keepTabOnSelected();

    QButtonGroup buttons_;
};

}  // namespace dolmir
