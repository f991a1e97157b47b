// controls.cpp: names of the controls and the look-up by name.
#include "shell/controls.h"

#include <array>

namespace dolmir {

namespace {
constexpr std::array<std::string_view, kControlCount> kNames = {
#define DOLMIR_CONTROL_NAME(name) #name,
    DOLMIR_CONTROLS(DOLMIR_CONTROL_NAME)
#undef DOLMIR_CONTROL_NAME
};
}  // namespace

std::string_view controlName(Ctl c) {
    return kNames[static_cast<size_t>(index(c))];
}

bool controlByName(std::string_view name, Ctl& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<Ctl>(i);
            return true;
        }
    }
    return false;
}

}  // namespace dolmir
