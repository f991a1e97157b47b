// line_clicks.h: a list of lines in a memo that a click, or Enter on the keyboard, picks from.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <functional>

namespace dolmir {

// Tells which line was picked, counted from 0; owned by the list.
class LineClicks : public QObject {
  public:
    LineClicks(QPlainTextEdit* list, std::function<void(int line)> picked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* list_;
    std::function<void(int)> picked_;
};

}  // namespace dolmir
