// battle_end_hold.h: the battle's last act stays on show a moment before the main menu comes.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace dolmir {

// While it holds, the window shows the battle as it ended; a click or a key in the window ends
// the hold at once and does nothing else, so that no button of the battle screen acts on a
// battle that is over.
class BattleEndHold : public QObject {
    Q_OBJECT
  public:
    static constexpr int kHoldMs = 1500;

    // `done` brings the main menu on: called once per hold, when the time is up or the player
    // clicks or presses a key in `window`.
    BattleEndHold(QWidget& window, std::function<void()> done);

    void start();
    bool holding() const { return timer_.isActive(); }
    // Ends the hold now, if it holds.
    void finish();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void()> done_;
    QTimer timer_;
};

}  // namespace dolmir
