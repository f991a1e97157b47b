// main_window.h: the game's one window `TForm1`, built from the layout table.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/rolls.h"
#include "qtwindow/battle_end_hold.h"
#include "qtwindow/control_widgets.h"
#include "qtwindow/desktop.h"
#include "qtwindow/hint_tips.h"
#include "qtwindow/keyboard.h"
#include "shell/session.h"
#include "shell/window.h"

namespace dolmir {

class TForm1 : public QWidget, public Window {
    Q_OBJECT
  public:
    // Builds the main menu's controls, then loads the pictures: from the current folder, or from
    // the first of `pictureFolders` that holds them when it has none. The other controls are
    // built as the game first needs them.
    TForm1(RollSource& rolls, Desktop& desktop, QStringList pictureFolders = {},
           QWidget* parent = nullptr);

    using QWidget::setVisible;

    // Window
    void setVisible(Ctl c, bool visible) override;
    void setText(Ctl c, const std::string& text) override;
    void appendText(Ctl c, const std::string& text) override;
    void setHint(Ctl c, const std::string& hint) override;
    std::string text(Ctl c) const override;
    int selectedIndex(Ctl c) const override;
    void setSelectedIndex(Ctl c, int item) override;
    bool checked(Ctl c) const override;
    void setChecked(Ctl c, bool on) override;
    void setEnabled(Ctl c, bool enabled) override;
    void setGaugeMax(Ctl c, int max) override;
    void setGaugeProgress(Ctl c, int progress) override;
    PictureLoad loadPicture(Ctl c, const std::string& file) override;
    void showError(const std::string& message) override;
    void close() override;
    void openUrl(const std::string& verb, const std::string& url, ShowMode mode) override;

    // What the window shows, for the replay driver and the tests.
    QWidget* widget(Ctl c) const { return widgets_.get(c); }
    bool shown(Ctl c) const;
    bool enabled(Ctl c) const { return widget(c)->isEnabled(); }
    std::string shownText(Ctl c) const;
    std::string shownHint(Ctl c) const { return hints_[static_cast<size_t>(index(c))]; }
    void typeInto(Ctl c, const std::string& text);
    bool selectItem(Ctl c, int item);
    const GameState& state() const { return session_.state(); }
    const NetView& netView() const { return session_.netView(); }
    Session& session() { return session_; }

    // Puts the window in the middle of the desktop.
    void centre();
    // A battle's last act stays on show for a moment before the main menu, as in the game; the
    // replay and the tests have the menu at once.
    void holdBattleEnds();
    bool holdingBattleEnd() const { return battleEndHold_.holding(); }
    // Says beside the turn line that the computer's hero is thinking, or no longer.
    void showThinking(bool on);
    // What "Продолжить игру" does, when the main menu offers it.
    void setResume(std::function<void()> resume) { resume_ = std::move(resume); }
    // What a click on one of the window's own controls does (the network screen's): true when
    // it was one. They make no move.
    void setOwnClicks(std::function<bool(Ctl)> own) { ownClicks_ = std::move(own); }
    // What Esc does on the window's own screens: true when it did something there.
    void setOwnEscape(std::function<bool()> own) { ownEscape_ = std::move(own); }
    // Runs a step of the game that came from elsewhere than a click (the other machine's move)
    // as a click's is run: an error shown, the keyboard moved on with the screen.
    void step(const std::function<void()>& s) { guarded(s); }
    // Gives the keyboard to the first edit box, radio group or button on show that is enabled.
    void focusFirstControl();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Connects a control's widget to the game as it is built.
    void wire(Ctl c, QWidget* w);
    void onClick(Ctl c);
    // Which controls other than buttons are on show: buttons come and go within a screen (the
    // training's "Готово", the shop's tiers), and so does the computer's level, the rest only
    // when the screen changes.
    std::vector<bool> screenShown() const;
    // Runs one of the game's steps, a click or the computer's act; an error shown in the error
    // box ends the game. The keyboard moves on when the step changed the screen.
    template <typename Step>
    void guarded(Step step);

    // How long the computer waits before each battle action, so a person can follow the log.
    static constexpr int kComputerPauseMs = 800;

    Desktop& desktop_;
    QStringList pictureFolders_;
    Session session_;
    bool closing_ = false;  // the window is closing: the game's own close must not close it again
    QTimer computerTimer_;  // the computer's pause before its battle action
    QLabel* thinking_ = nullptr;
    BattleEndHold battleEndHold_;
    // Built on first need, by the accessors too: a control is built the first time anything
    // asks for its widget.
    mutable ControlWidgets widgets_;
    std::vector<std::string> hints_;
    // A picture's own size; the widget keeps only the part its frame shows.
    std::vector<QSize> pictureSizes_;
    // Each control's caption as the game set it; a label draws only what can be seen of it.
    std::vector<std::string> captions_;
    EnterPressesButtons enterKeys_;
    std::function<void()> resume_;
    std::function<bool(Ctl)> ownClicks_;
    std::function<bool()> ownEscape_;
    std::optional<Ctl> focusLent_;  // the control that had the focus when it was disabled
    HintTips hintTips_{this};
};

}  // namespace dolmir
