// fit_to_screen.h: shows the game window so that it lies wholly on the screen, frame included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <memory>

class QWidget;

namespace dolmir {

class FittedView;
class TForm1;
class WindowFrame;

// Shows `form` in the middle of the screen as it always was, and keeps watching it until its
// frame is known: a window that does not fit the screen's free area with its frame is shown
// instead drawn scaled down in a fitted view, as large as fits, and placed in the middle. A
// window that fits stays as it is, a window of its own.
class FitToScreen : public QObject {
    Q_OBJECT
  public:
    explicit FitToScreen(TForm1& form);
    ~FitToScreen() override;

    // The window on the screen: the game window, or the view that shows it scaled.
    QWidget& shownWindow() const;
    // The fitted view when the game window did not fit, or nothing.
    FittedView* view() const { return view_.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Looks at the window's frame and the screen once the window system has told of a change.
    void settleSoon();
    void settle();
    // Shows the game window in a view, guessing its frame is `frame` until it is known.
    void fitInView(QMargins frame);
    void watch(QWidget& window);
    // Puts the window in the middle of the screen's free area, once for each frame and area.
    void centre(QWidget& window, QMargins frame, const QRect& available);

    TForm1& form_;
    std::unique_ptr<FittedView> view_;
    std::unique_ptr<WindowFrame> frame_;  // round the window on the screen
    bool settling_ = false;               // a look is already on its way
    bool framed_ = false;                 // the window manager's frame round the window is known
    // The frame and free area the window was last centred for.
    QMargins centredFrame_;
    QRect centredArea_;
};

}  // namespace dolmir
