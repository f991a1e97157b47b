// window_record.cpp: a window's record started, written by the game's moves, and its faults told.
#include "qtwindow/window_record.h"

#include <QTimer>

#include "qtwindow/desktop.h"
#include "qtwindow/main_window.h"

namespace dolmir {

WindowRecord::WindowRecord(TForm1& form, Desktop& desktop, const std::string& folder,
                           const QDateTime& start)
    : form_(form),
      desktop_(desktop),
      started_(startRecord(folder, start,
                           "# dolmir " DOLMIR_VERSION ", a game recorded on " +
                               start.toString(Qt::ISODate).toStdString() +
                               "; play it again with: dolmir-replay FILE\n")) {
    if (!started_.file)
        return;
    // The seed the window's first game will play on, if it has one, leads the record.
    recorder_ = std::make_unique<Recorder>(started_.file->stream(), form_.state().computerSeed);
    // A record that fails in mid-game (a full disk) is told once, and the game goes on. The box
    // waits until the move that failed is over, so as not to open in the middle of it.
    recorder_->setWriteFailed([this] {
        Desktop& desktop = desktop_;
        TForm1& form = form_;
        QTimer::singleShot(0, &form_,
                           [&desktop, &form,
                            message = notRecorded(started_.file->path(), started_.file->error())] {
                               desktop.showError(&form, message);
                           });
    });
    form_.session().setRecorder(recorder_.get());
}

WindowRecord::~WindowRecord() {
    if (recorder_)
        form_.session().setRecorder(nullptr);
}

void WindowRecord::tellStartFault() {
    if (!started_.error.empty())
        desktop_.showError(&form_, started_.error);
}

}  // namespace dolmir
