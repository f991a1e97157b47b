// desktop.h: what the window asks of the desktop: the error box, opening links, its closing.
#pragma once

#include <QString>
#include <string>

#include "shell/window.h"

class QWidget;

namespace dolmir {

class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual void showError(QWidget* owner, const std::string& message) = 0;
    // `owner` is the window that asks; a failure is reported in an error box it owns.
    virtual void openUrl(QWidget* owner, const std::string& verb, const std::string& url,
                         ShowMode mode) = 0;
    // The main window has closed.
    virtual void windowClosed() {}
};

// The real desktop: a modal error box, and the system's opener of links started without a
// shell. When the opener cannot be started or reports a failure, an error box gives the link's
// address, so that the player can open it by hand.
class SystemDesktop : public Desktop {
  public:
    explicit SystemDesktop(QString opener = QStringLiteral("xdg-open"))
        : opener_(std::move(opener)) {}

    void showError(QWidget* owner, const std::string& message) override;
    void openUrl(QWidget* owner, const std::string& verb, const std::string& url,
                 ShowMode mode) override;

  private:
    QString opener_;
};

}  // namespace dolmir
