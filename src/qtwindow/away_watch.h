// away_watch.h: the countdown of the other player away, run on the window's event loop: each
// change it makes (a second less, the choice due, the choice taken back) told as it comes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "match/away_countdown.h"

namespace dolmir {

class AwayWatch : public QObject {
  public:
    AwayWatch(AwayCountdown::ms threshold, AwayCountdown::ms grace,
              std::function<void(AwayCountdown::Change)> changed);

    void told(const RemoteMatch::Presence& p);
    void reset();
    std::optional<long long> secondsLeft() const { return countdown_.secondsLeft(); }
    bool due() const { return countdown_.due(); }

  private:
    AwayCountdown::ms now() const { return AwayCountdown::ms(clock_.elapsed()); }
    // Brings the countdown to now, tells what changed, and wakes again for its next change.
    void update();

    AwayCountdown countdown_;
    std::function<void(AwayCountdown::Change)> changed_;
    QElapsedTimer clock_;
    QTimer wake_;
};

}  // namespace dolmir
