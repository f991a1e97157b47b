// fitted_view.h: the window that shows the game's window scaled down, for a screen too small
// for it.
#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace dolmir {

class TForm1;

// A window of its own, with the game window's title, icon and frame, showing the whole game
// window drawn at a scale, every control working through it as it works in the game window.
// Its close box ends the game as the game window's close box does, and when the game closes
// its window, this window closes with it.
class FittedView : public QGraphicsView {
    Q_OBJECT
  public:
    // Takes `form` in, hidden and not yet shown anywhere else; shows nothing until show().
    explicit FittedView(TForm1& form);
    // Gives `form` back, a window of its own again.
    ~FittedView() override;

    // Draws the game window at `scale` (at most 1), the view sized to hold it exactly.
    void setScale(double scale);
    double scale() const { return scale_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TForm1& form_;
    QGraphicsProxyWidget* proxy_;
    double scale_ = 1.0;
    bool formClosed_ = false;  // the game closed its window: this one follows
};

// The window on the screen that shows `w`: the fitted view that shows it, or its own window.
QWidget* screenWindow(QWidget* w);

}  // namespace dolmir
