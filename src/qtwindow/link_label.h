// link_label.h: a bordered, underlined text that reacts to a click.
#pragma once

#include <QLabel>

namespace dolmir {

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace dolmir
