// window_record.h: the game played in a window written down as it is played, and the player told
// once when it cannot be.
#pragma once

#include <QDateTime>
#include <memory>
#include <string>

#include "qtwindow/records.h"
#include "shell/recorder.h"

namespace dolmir {

class Desktop;
class TForm1;

class WindowRecord {
  public:
    // Starts the record of the window's game in `folder`, from the seed of the computer's
    // choices in force; a game that cannot be recorded is played all the same.
    WindowRecord(TForm1& form, Desktop& desktop, const std::string& folder, const QDateTime& start);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // Says in the error box why the record could not be started; for once the window is on show.
    void tellStartFault();
    // The record's file, while it is written.
    const RecordFile* file() const { return started_.file.get(); }

  private:
    TForm1& form_;
    Desktop& desktop_;
    StartedRecord started_;
    std::unique_ptr<Recorder> recorder_;
};

}  // namespace dolmir
