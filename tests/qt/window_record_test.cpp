// window_record_test.cpp: the window's own records: a record that cannot be started, or that
// fails in mid-game, is told once in the error box, and the game goes on.
#include "qtwindow/window_record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "qt/in_folder.h"
#include "qt_target.h"

namespace dolmir {
namespace {

void press(TForm1& form, Ctl c) {
    ASSERT_TRUE(form.shown(c)) << controlName(c) << " is hidden";
    QTest::mouseClick(form.widget(c), Qt::LeftButton);
}

int errorsShown(const RecordingDesktop& desktop) {
    int n = 0;
    for (const ReplayEvent& e : desktop.events) {
        if (e.kind == "error") {
            EXPECT_EQ(e.text.rfind("Игра не записывается: ", 0), 0u) << e.text;
            ++n;
        }
    }
    return n;
}

TEST(QtWindowRecord, ARecordThatCannotBeStartedIsToldOnceAndTheGameIsPlayed) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QFile inTheWay(here.path() + "/records");
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    ScriptedRolls rolls(1);
    RecordingDesktop desktop;
    TForm1 form(rolls, desktop);
    WindowRecord record(form, desktop, QFile::encodeName(inTheWay.fileName()).toStdString());
    form.show();
    press(form, Ctl::Button3);  // no game yet: nothing to record
    press(form, Ctl::Nazad);
    QTest::qWait(20);
    EXPECT_EQ(errorsShown(desktop), 0);
    press(form, Ctl::Newgame);
    EXPECT_EQ(record.file(), nullptr);
    QTest::qWait(20);  // the box comes once the move is over
    EXPECT_EQ(errorsShown(desktop), 1);
    press(form, Ctl::gold200);
    EXPECT_EQ(form.state().screen, Screen::Nicknames);
    // A finished battle brings the main menu back; stood in for here. The next game is not
    // told again.
    form.session().state().screen = Screen::MainMenu;
    form.session().present();
    press(form, Ctl::Newgame);
    QTest::qWait(20);
    EXPECT_EQ(errorsShown(desktop), 1);
}

// Files this process writes may not grow past a size, until it goes out of scope.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

TEST(QtWindowRecord, ARecordThatFailsInMidGameIsToldOnceAndTheGameGoesOn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    const std::string folder = QFile::encodeName(here.path() + "/records").toStdString();
    ScriptedRolls rolls(1);
    RecordingDesktop desktop;
    TForm1 form(rolls, desktop);
    WindowRecord record(form, desktop, folder);
    form.show();
    EXPECT_EQ(record.file(), nullptr) << "no game, no record";
    press(form, Ctl::Newgame);
    ASSERT_NE(record.file(), nullptr);
    EXPECT_EQ(errorsShown(desktop), 0);
    // The record says what it is from its first line on, before the game's next move.
    QFile written(QFile::decodeName(record.file()->path().c_str()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray first = written.readAll();
    EXPECT_TRUE(first.startsWith("# dolmir 1.02, a game recorded on ")) << first.toStdString();
    EXPECT_TRUE(
        first.endsWith("; play it again with: dolmir-replay FILE\npace script\n"
                       "# the game of this record begins here\nclick Newgame\n"))
        << first.toStdString();
    const qint64 started = first.size();
    {
        const FileSizeLimit full(static_cast<rlim_t>(started + 30));  // a few lines more
        for (Ctl c : {Ctl::gold300, Ctl::Savenames, Ctl::Saveclases}) press(form, c);
        for (int i = 0; i < 20; ++i) {
            press(form, Ctl::SilaProkachka1);
            press(form, Ctl::KoncProkachka2);
        }
        QTest::qWait(50);  // the box comes once the move is over
    }
    EXPECT_EQ(errorsShown(desktop), 1);
    press(form, Ctl::KonecProkachka);
    QTest::qWait(50);
    EXPECT_EQ(errorsShown(desktop), 1) << "told once only";
    EXPECT_EQ(form.state().screen, Screen::Shop);
}

}  // namespace
}  // namespace dolmir
