// window_record_test.cpp: the window's own record: a record that cannot be started, or that
// fails in mid-game, is told once in the error box, and the game goes on; each game's seed.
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
    WindowRecord record(form, desktop, QFile::encodeName(inTheWay.fileName()).toStdString(),
                        QDateTime::currentDateTime());
    EXPECT_EQ(record.file(), nullptr);
    form.show();
    record.tellStartFault();
    EXPECT_EQ(errorsShown(desktop), 1);
    press(form, Ctl::Newgame);
    press(form, Ctl::gold200);
    EXPECT_EQ(form.state().screen, Screen::Nicknames);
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
    WindowRecord record(form, desktop, folder, QDateTime::currentDateTime());
    ASSERT_NE(record.file(), nullptr);
    form.show();
    record.tellStartFault();
    EXPECT_EQ(errorsShown(desktop), 0);
    // The record says what it is from its first line on, before any move.
    QFile written(QFile::decodeName(record.file()->path().c_str()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray first = written.readAll();
    EXPECT_TRUE(first.startsWith("# dolmir 1.02, a game recorded on ")) << first.toStdString();
    EXPECT_TRUE(first.endsWith("; play it again with: dolmir-replay FILE\npace script\n"))
        << first.toStdString();
    const qint64 started = first.size();
    {
        const FileSizeLimit full(static_cast<rlim_t>(started + 30));  // a few lines more
        for (Ctl c : {Ctl::Newgame, Ctl::gold300, Ctl::Savenames, Ctl::Saveclases}) press(form, c);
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

// The game's seeds of the computer's choices, as the program draws them: the one in force at the
// start leads the record, and each new game after the first draws one, written before it.
TEST(QtWindowRecord, TheRecordSaysEachGamesSeedWhereItTookForce) {
    InFolder here({"mag.bmp", "Var.bmp"});
    const std::string folder = QFile::encodeName(here.path() + "/records").toStdString();
    ScriptedRolls rolls(1);
    RecordingDesktop desktop;
    TForm1 form(rolls, desktop);
    std::uint64_t drawn = 41;
    form.session().drawComputerSeeds([&drawn] { return ++drawn; });
    WindowRecord record(form, desktop, folder, QDateTime::currentDateTime());
    ASSERT_NE(record.file(), nullptr);
    form.show();
    press(form, Ctl::Newgame);
    press(form, Ctl::gold300);
    EXPECT_EQ(form.state().computerSeed, 42u) << "the first game plays on the start's seed";
    // A finished battle brings the main menu back; stood in for here.
    form.session().state().screen = Screen::MainMenu;
    form.session().present();
    press(form, Ctl::Newgame);
    EXPECT_EQ(form.state().computerSeed, 43u);
    QFile written(QFile::decodeName(record.file()->path().c_str()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::string text = written.readAll().toStdString();
    const std::string headerEnd = "dolmir-replay FILE\n";
    const std::string afterHeader = text.substr(text.find(headerEnd) + headerEnd.size());
    EXPECT_EQ(afterHeader,
              "computer seed 42\npace script\nclick Newgame\nclick gold300\ncomputer seed "
              "43\nclick Newgame\n");
}

}  // namespace
}  // namespace dolmir
