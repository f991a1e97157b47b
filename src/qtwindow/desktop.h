// desktop.h: what the window asks of the desktop: the error box, opening links, its closing.
#pragma once

#include <string>

#include "shell/window.h"

class QWidget;

namespace dolmir {

class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual void showError(QWidget* owner, const std::string& message) = 0;
    virtual void openUrl(const std::string& verb, const std::string& url, ShowMode mode) = 0;
    // The main window has closed.
    virtual void windowClosed() {}
};

// The real desktop: a modal error box, and xdg-open started without a shell.
class SystemDesktop : public Desktop {
  public:
    void showError(QWidget* owner, const std::string& message) override;
    void openUrl(const std::string& verb, const std::string& url, ShowMode mode) override;
};

}  // namespace dolmir
