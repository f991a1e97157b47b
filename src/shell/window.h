// window.h: the narrow set of toolkit operations through which the game reaches its window.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "shell/controls.h"

namespace dolmir {

enum class PictureLoad { Loaded, Missing, Invalid };

// How the system should show the program that opens a link.
enum class ShowMode { Show, ShowNormal };

class Window {
  public:
    virtual ~Window() = default;

    virtual void setVisible(Ctl c, bool visible) = 0;
    // Whether a player can change the control; every control can at first.
    virtual void setEnabled(Ctl c, bool enabled) = 0;
    // The caption of a label, button or link, the text of an edit box or memo, the title of a
    // radio group.
    virtual void setText(Ctl c, const std::string& text) = 0;
    // Adds text at the end of a memo; the cost follows the length of the text added.
    virtual void appendText(Ctl c, const std::string& text) = 0;
    virtual void setHint(Ctl c, const std::string& hint) = 0;
    // The whole text of an edit box or memo.
    virtual std::string text(Ctl c) const = 0;
    // The selected item of a radio group, -1 when none.
    virtual int selectedIndex(Ctl c) const = 0;
    virtual void setSelectedIndex(Ctl c, int item) = 0;
    // Whether a check box is checked.
    virtual bool checked(Ctl c) const = 0;
    virtual void setChecked(Ctl c, bool on) = 0;
    virtual void setGaugeMax(Ctl c, int max) = 0;
    virtual void setGaugeProgress(Ctl c, int progress) = 0;
    virtual PictureLoad loadPicture(Ctl c, const std::string& file) = 0;
    virtual void showError(const std::string& message) = 0;
    virtual void close() = 0;
    virtual void openUrl(const std::string& verb, const std::string& url, ShowMode mode) = 0;
};

inline void show(Window& w, std::span<const Ctl> cs) {
    for (Ctl c : cs) w.setVisible(c, true);
}
inline void hide(Window& w, std::span<const Ctl> cs) {
    for (Ctl c : cs) w.setVisible(c, false);
}
inline void show(Window& w, std::initializer_list<Ctl> cs) {
    show(w, std::span(cs.begin(), cs.size()));
}
inline void hide(Window& w, std::initializer_list<Ctl> cs) {
    hide(w, std::span(cs.begin(), cs.size()));
}

}  // namespace dolmir
