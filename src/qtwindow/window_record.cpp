// window_record.cpp: a record started by each new game, ended by its battle's end or the window's
// close, renamed for the nicknames, and its faults told.
#include "qtwindow/window_record.h"

#include <unistd.h>

#include <QTimer>
#include <utility>

#include "qtwindow/desktop.h"
#include "qtwindow/main_window.h"
#include "qtwindow/unfinished_game.h"
#include "shell/layout.h"

namespace dolmir {

namespace {
std::string header(const QDateTime& start) {
    return "# dolmir " DOLMIR_VERSION ", a game recorded on " +
           start.toString(Qt::ISODate).toStdString() + "; play it again with: dolmir-replay FILE\n";
}

// "Продолжить игру" as it offers a game with another machine.
const char* const kRejoinText = "Вернуться в игру";

// Where the record's own game begins among the launch's moves.
const char* const kGameBegins = "# the game of this record begins here\n";
}  // namespace

WindowRecord::WindowRecord(TForm1& form, Desktop& desktop, std::string folder, Clock clock)
    : form_(form), desktop_(desktop), folder_(std::move(folder)), clock_(std::move(clock)) {
    // The seed the window's first game will play on, if it has one, leads the launch's script.
    recorder_ = std::make_unique<Recorder>(out_, form_.state().computerSeed);
    settledSize_ = launch_.text().size();
    form_.session().setRecorder(recorder_.get());
    form_.session().addSettledListener([this] { settled(); });
}

WindowRecord::~WindowRecord() {
    form_.session().setRecorder(nullptr);
    recorder_.reset();  // its last lines go to the record still open
    endGame();
}

void WindowRecord::settled() {
    const GameState& s = form_.state();
    const bool game = gameUnderWay(s);
    if (game && !gameWas_) {
        const std::string& text = launch_.text();
        startGame(text.substr(0, settledSize_), text.substr(settledSize_));
    }
    if (file_ && s.stage > Screen::Nicknames && s.editName != namedFor_) {
        namedFor_ = s.editName;  // once: a name that is taken keeps the record's name as it was
        file_->nameFor(namedFor_);
    }
    if (file_ && file_->error() != 0) {
        tell(notRecorded(file_->path(), file_->error()));
        endGame();
    }
    // The battle's last act, or the close, is on the disk: the record is whole.
    if (file_ && !game)
        endGame();
    gameWas_ = game;
    settledSize_ = launch_.text().size();
}

void WindowRecord::startGame(const std::string& before, const std::string& lead) {
    openRecord(before + kGameBegins + lead, form_.state().editName);
}

bool WindowRecord::openRecord(const std::string& moves,
                              const std::array<std::string, 2>& nicknames) {
    const QDateTime start = clock_();
    StartedRecord started = startRecord(folder_, start, header(start), kRecordsKept, &nicknames);
    if (!started.file) {
        tell(started.error);
        return false;
    }
    file_ = std::move(started.file);
    namedFor_ = nicknames;
    file_->stream() << moves << std::flush;
    if (const int error = file_->error()) {
        tell(notRecorded(file_->path(), error));
        endGame();
        return false;
    }
    launch_.copyTo(&file_->stream());
    if (!replaced_.empty())
        ::unlink(std::exchange(replaced_, {}).c_str());
    return true;
}

void WindowRecord::endGame() {
    launch_.copyTo(nullptr);
    file_.reset();
}

void WindowRecord::goOnWith(const UnfinishedGame& game) {
    // The launch so far is replaced by the game taken up, its moves exactly as they were
    // written: what was typed since the launch goes with the recorder that held it.
    form_.session().setRecorder(nullptr);
    recorder_.reset();
    endGame();
    launch_.reset(game.script);
    recorder_ = std::make_unique<Recorder>(out_, std::nullopt, Recorder::Opening::None);
    form_.session().setRecorder(recorder_.get());
    gameWas_ = true;
    settledSize_ = launch_.text().size();
    // All of it is in the new record now, if it could be written; else the old one stays.
    if (openRecord(game.script, game.state.editName))
        ::unlink(game.path.c_str());
}

void WindowRecord::startAfresh() {
    form_.session().setRecorder(nullptr);
    recorder_.reset();
    endGame();
    launch_.reset({});
    recorder_ = std::make_unique<Recorder>(out_);
    out_ << kTwoMachinesMark << "\n";
    form_.session().setRecorder(recorder_.get());
    gameWas_ = false;
    settledSize_ = launch_.text().size();
}

void WindowRecord::remark(const std::string& text) {
    // One line, whatever the text: a line break would make the rest of it a command.
    std::string line = "# " + text;
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    out_ << line << "\n";
    out_.flush();
}

void WindowRecord::offerUnfinishedGame() {
    std::optional<UnfinishedGame> game = findUnfinishedGame(folder_);
    if (!game || (game->wayBack && !rejoin_))
        return;
    unfinished_ = std::make_unique<UnfinishedGame>(std::move(*game));
    const bool rejoin = unfinished_->wayBack.has_value();
    // The same place on the menu, saying where it leads: back to the other machine.
    form_.setText(Ctl::Resume, rejoin ? kRejoinText : layoutRow(Ctl::Resume).text);
    form_.setResume([this] {
        if (!unfinished_ || !form_.state().resumeOffered)
            return;
        const std::unique_ptr<UnfinishedGame> taken = std::move(unfinished_);
        form_.setText(Ctl::Resume, layoutRow(Ctl::Resume).text);
        if (taken->wayBack && !taken->wayBack->code.empty()) {
            form_.session().offerResume(false);
            if (rejoin_)
                rejoin_(*taken);
            return;
        }
        goOnWith(*taken);
        if (taken->wayBack && rejoin_)
            rejoin_(*taken);
        else
            form_.session().goOnWith(taken->state);
    });
    form_.session().offerResume(true);
}

void WindowRecord::tell(const std::string& message) {
    if (told_)
        return;
    told_ = true;
    // The box waits until the move is over, so as not to open in the middle of it.
    QTimer::singleShot(0, &form_, [&desktop = desktop_, &form = form_, message] {
        desktop.showError(&form, message);
    });
}

}  // namespace dolmir
