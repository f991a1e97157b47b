// tform1.h: the game's one window, built from the layout table and driven by the handlers.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "game/rolls.h"
#include "qtwindow/desktop.h"
#include "shell/session.h"
#include "shell/window.h"

namespace dolmir {

class TForm1 : public QWidget, public Window {
    Q_OBJECT
  public:
    // Builds every control, then loads the pictures.
    TForm1(RollSource& rolls, Desktop& desktop, QWidget* parent = nullptr);

    using QWidget::setVisible;

    // Window
    void setVisible(Ctl c, bool visible) override;
    void setText(Ctl c, const std::string& text) override;
    void appendText(Ctl c, const std::string& text) override;
    void setHint(Ctl c, const std::string& hint) override;
    std::string text(Ctl c) const override;
    int selectedIndex(Ctl c) const override;
    void setSelectedIndex(Ctl c, int item) override;
    void setGaugeMax(Ctl c, int max) override;
    void setGaugeProgress(Ctl c, int progress) override;
    PictureLoad loadPicture(Ctl c, const std::string& file) override;
    void showError(const std::string& message) override;
    void close() override;
    void openUrl(const std::string& verb, const std::string& url, ShowMode mode) override;

    // What the window shows, for the replay driver and the tests.
    QWidget* widget(Ctl c) const { return widgets_[static_cast<size_t>(index(c))]; }
    bool shown(Ctl c) const;
    std::string shownText(Ctl c) const;
    std::string shownHint(Ctl c) const { return hints_[static_cast<size_t>(index(c))]; }
    void typeInto(Ctl c, const std::string& text);
    bool selectItem(Ctl c, int item);
    const GameState& state() const { return session_.state(); }
    Session& session() { return session_; }

    // Puts the window in the middle of the desktop.
    void centre();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void onClick(Ctl c);

    Desktop& desktop_;
    Session session_;
    bool closing_ = false;  // the window is closing: the game's own close must not close it again
    std::vector<QWidget*> widgets_;
    std::vector<std::string> hints_;
    // A memo's text as the game wrote it; the widget shows it wrapped.
    std::vector<std::string> memoTexts_;
    // Characters in the last block a memo shows; see appendText.
    std::vector<size_t> memoTailChars_;
    // A picture's own size; the widget keeps only the part its frame shows.
    std::vector<QSize> pictureSizes_;
};

}  // namespace dolmir
