// display.h: starting without a display ends with one clear line instead of the toolkit's abort.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace dolmir {

// True when every window platform the toolkit would try needs a display and the environment
// names none.
bool displayMissing();

// Prints the one line that says there is no display and how to run the game.
void reportNoDisplay();

// Held while the application object is made: if the toolkit cannot open its window platform
// (a display named but out of reach), the process prints that one line and ends with status 1;
// otherwise the messages held back meanwhile are passed on when the guard goes.
class PlatformStartGuard {
  public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

  private:
    QtMessageHandler previous_;
};

}  // namespace dolmir
