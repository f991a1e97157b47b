// test_window.h: the real window with scripted rolls and a desktop that records what it is asked.
#pragma once

#include "qt_target.h"

namespace dolmir {

struct TestWindow {
    ScriptedRolls rolls;
    RecordingDesktop desktop;
    TForm1 form{rolls, desktop};
};

}  // namespace dolmir
