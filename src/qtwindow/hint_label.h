// hint_label.h: the window a control's hint shows in, wrapped to the screen's width and kept on
// the screen.
#pragma once

#include <QLabel>

namespace dolmir {

// Looks as the toolkit's own tooltips do; Qt's own would not wrap a plain hint, nor keep a hint
// wider than the screen on it.
class HintLabel : public QLabel {
    Q_OBJECT
  public:
    explicit HintLabel(QWidget* owner);

    // Shows `hint` by `anchor` (in screen coordinates): under it, or over it where there is no
    // room under it, moved sideways as far as it must to stay on the screen.
    void showBy(const QString& hint, const QRect& anchor);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Shows the window without the offscreen platform's complaint that it cannot raise it.
    void showQuietly();
};

}  // namespace dolmir
