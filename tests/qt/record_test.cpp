// record_test.cpp: a game played with the mouse and keyboard in the real window writes a record
// that the replay driver plays back to the same game.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <random>
#include <sstream>

#include "game/state_dump.h"
#include "qt/in_folder.h"
#include "qt_target.h"
#include "script/script_runner.h"
#include "shell/recorder.h"
#include "support/append_only_stream.h"

namespace dolmir {
namespace {

void press(TForm1& form, Ctl c) {
    QTest::mouseClick(form.widget(c), Qt::LeftButton);
}

// Types into a nickname box key by key, after clearing it, as a player does.
void typeName(TForm1& form, Ctl box, const QString& name) {
    auto* edit = static_cast<QLineEdit*>(form.widget(box));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar ch : name) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &key);
    }
}

void pickClass(TForm1& form, Ctl list, int item) {
    const auto buttons = form.widget(list)->findChildren<QRadioButton*>();
    QTest::mouseClick(buttons.at(item), Qt::LeftButton);
}

TEST(Record, AGamePlayedInTheWindowReplaysToTheSameState) {
    InFolder here({"mag.bmp", "Var.bmp"});
    std::ostringstream record;
    ScriptedRolls rolls(20261216);
    RecordingDesktop desktop;
    {
        TForm1 form(rolls, desktop);
        Recorder recorder(record);
        form.session().setRecorder(&recorder);
        form.show();
        press(form, Ctl::Newgame);
        press(form, Ctl::gold500);
        typeName(form, Ctl::EditName1, QStringLiteral("Ёжик"));
        typeName(form, Ctl::EditName2, QStringLiteral("Игрок 2"));
        press(form, Ctl::Savenames);
        pickClass(form, Ctl::ChooseHero1, 5);  // a killer by gaze against a fire mage
        pickClass(form, Ctl::ChooseHero2, 0);
        press(form, Ctl::Saveclases);
        for (int i = 0; i < 20; ++i) {
            press(form, i % 4 ? Ctl::SilaProkachka1 : Ctl::LovkProkachka1);
            press(form, Ctl::KoncProkachka2);
        }
        press(form, Ctl::KonecProkachka);
        for (Ctl art : {Ctl::Art8, Ctl::Art13, Ctl::Art6}) press(form, art);
        press(form, Ctl::KonecShop1);
        press(form, Ctl::Art7);
        press(form, Ctl::KonecShop1);
        // Melee and spells, refused ones among them, until the battle is over: the battle's
        // rolls come from its clock-seeded source, which only the record keeps.
        const Ctl plan[] = {Ctl::Golova, Ctl::B7, Ctl::A7, Ctl::Grud, Ctl::B1, Ctl::A3, Ctl::Nogi};
        for (int i = 0; i < 2000 && form.shown(Ctl::Golova); ++i) {
            const Ctl c = plan[i % 7];
            if (form.shown(c))
                press(form, c);
        }
        ASSERT_TRUE(form.shown(Ctl::Label5)) << "the battle did not end";

        const std::string played = dumpState(form.state());
        const std::string log = form.shownText(Ctl::Memo1);
        form.session().setRecorder(nullptr);

        QtTarget replay;
        std::istringstream script(record.str());
        std::ostringstream out, err;
        ASSERT_EQ(runScript(script, out, err, replay), 0) << err.str();
        EXPECT_EQ(dumpState(replay.state()), played);
        EXPECT_EQ(replay.shownText(Ctl::Memo1), log);
        EXPECT_EQ(replay.shownText(Ctl::EditName1), "Ёжик");
    }
    const std::string text = record.str();
    EXPECT_NE(text.find("type EditName1 Ёжик\n"), std::string::npos) << text;
    EXPECT_NE(text.find("select ChooseHero1 5\n"), std::string::npos);
    EXPECT_NE(text.find("rolls "), std::string::npos);
}

// Plays the record on a replay of its own and gives the state it ends in.
std::string replayedState(const std::string& record) {
    QtTarget replay;
    std::istringstream script(record);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(script, out, err, replay), 0) << err.str();
    return dumpState(replay.state());
}

void escape(TForm1& form) {
    QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape);
}

// Lets the window's timer run until the condition holds, for at most five seconds.
template <typename Condition>
bool waitFor(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QTest::qWait(20);
    return done();
}

// A game in the window from the main menu to its battle, the computer playing the heroes asked.
void toBattle(TForm1& form, bool computer1, bool computer2) {
    press(form, Ctl::Newgame);
    press(form, Ctl::gold300);
    if (computer1)
        press(form, Ctl::Computer1);
    if (computer2)
        press(form, Ctl::Computer2);
    press(form, Ctl::Savenames);
    press(form, Ctl::Saveclases);
    while (form.state().ochki1 > 0) press(form, Ctl::SilaProkachka1);
    press(form, Ctl::KonecProkachka);
    if (!computer1)
        press(form, Ctl::KonecShop1);
    ASSERT_EQ(form.state().screen, Screen::Battle);
}

// The real window, its game written to `record` as the game writes its own.
struct RecordedWindow {
    RecordedWindow(std::ostream& record, std::uint32_t seed) : rolls(seed), recorder(record) {
        form.session().setRecorder(&recorder);
        form.show();
    }
    ~RecordedWindow() { form.session().setRecorder(nullptr); }
    ScriptedRolls rolls;
    RecordingDesktop desktop;
    TForm1 form{rolls, desktop};
    Recorder recorder;
};

TEST(Record, EscAndCloseDuringTheComputersPauseReplayToTheSameGame) {
    InFolder here({"mag.bmp", "Var.bmp"});
    AppendOnlyStream record;
    std::string played;
    {
        RecordedWindow w(record.out, 7);
        TForm1& form = w.form;
        toBattle(form, false, true);
        const GameState& s = form.state();
        press(form, Ctl::Golova);
        ASSERT_EQ(s.hod, 2) << "the computer waits before it acts";
        escape(form);  // in the pause: nothing happens, and the computer acts after it
        ASSERT_TRUE(waitFor([&s] { return s.hod == 1; }));
        press(form, Ctl::Nogi);
        ASSERT_EQ(s.hod, 2);
        form.close();  // in the pause: the computer never acts
        played = dumpState(s);
    }
    EXPECT_EQ(record.buf.seeks, 0);
    const std::string& text = record.buf.text();
    EXPECT_NE(text.find("click Golova\nkey Esc\n"), std::string::npos) << text;
    EXPECT_NE(text.find("click Nogi\nclose\n"), std::string::npos) << text;
    EXPECT_EQ(replayedState(text), played);
}

TEST(Record, EscHandsTheComputersBattleToThePlayersAndTheRecordKeepsWhere) {
    InFolder here({"mag.bmp", "Var.bmp"});
    AppendOnlyStream record;
    std::string played;
    {
        RecordedWindow w(record.out, 11);
        TForm1& form = w.form;
        toBattle(form, true, true);
        const GameState& s = form.state();
        // An act of the computers after its pause, then the player takes over before the next:
        // strong classes can end a battle in a few acts.
        const size_t logBefore = s.log.size();
        ASSERT_TRUE(waitFor([&s, logBefore] { return s.log.size() > logBefore && s.hod == 2; }));
        ASSERT_EQ(s.screen, Screen::Battle);
        escape(form);
        EXPECT_FALSE(s.computer[0] || s.computer[1]);
        QTest::qWait(1000);
        EXPECT_EQ(s.hod, 2) << "the computer acts no more";
        press(form, Ctl::Grud);
        EXPECT_EQ(s.hod, 1) << "the player's click is an act";
        played = dumpState(s);
    }
    EXPECT_EQ(replayedState(record.buf.text()), played);
}

TEST(Record, AGameOnASeedOfTheComputersReplaysOnItToTheSameGame) {
    InFolder here({"mag.bmp", "Var.bmp"});
    constexpr std::uint64_t kSeed = 18446744073709551557ULL;
    AppendOnlyStream record;
    std::string played;
    {
        ScriptedRolls rolls(13);
        RecordingDesktop desktop;
        TForm1 form(rolls, desktop);
        form.session().drawComputerSeeds([] { return kSeed; });
        Recorder recorder(record.out, form.state().computerSeed);
        form.session().setRecorder(&recorder);
        form.show();
        toBattle(form, false, true);
        played = dumpState(form.state());
        form.session().setRecorder(nullptr);
    }
    ASSERT_TRUE(record.buf.text().starts_with("computer seed 18446744073709551557\n"));
    QtTarget replay;
    std::istringstream script(record.buf.text());
    std::ostringstream out, err;
    ASSERT_EQ(runScript(script, out, err, replay), 0) << err.str();
    EXPECT_EQ(replay.state().computerSeed, kSeed);
    EXPECT_EQ(dumpState(replay.state()), played);
}

TEST(Record, APasteWithLineBreaksIsOneNameOnOneLine) {
    InFolder here({"mag.bmp", "Var.bmp"});
    AppendOnlyStream record;
    {
        RecordedWindow w(record.out, 3);
        TForm1& form = w.form;
        press(form, Ctl::Newgame);
        press(form, Ctl::gold200);
        auto* edit = static_cast<QLineEdit*>(form.widget(Ctl::EditName1));
        QGuiApplication::clipboard()->setText(QStringLiteral("Evil\nclick Button1\r\nrolls 5\t!"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("Evilclick Button1rolls 5!"));
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        press(form, Ctl::Savenames);
        EXPECT_EQ(form.state().p1.Name, "Evilclick Button1rolls 5!");
    }
    EXPECT_NE(
        record.buf.text().find("\ntype EditName1 Evilclick Button1rolls 5!\nclick Savenames\n"),
        std::string::npos)
        << record.buf.text();
}

TEST(Record, TheWindowsTimerPlaysNothingInAReplayOfARecord) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget replay;
    std::string training;
    for (int i = 0; i < 20; ++i) training += "click SilaProkachka1\n";
    std::istringstream script(
        "pace script\nclick Newgame\nclick gold300\nclick Computer2\nclick Savenames\n"
        "click Saveclases\n" +
        training + "click KonecProkachka\nclick KonecShop1\nrolls 0\nclick Golova\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(script, out, err, replay), 0) << err.str();
    ASSERT_EQ(replay.state().hod, 2);
    QTest::qWait(1200);  // longer than the computer's pause in the game
    EXPECT_EQ(replay.state().hod, 2) << "only the record's computer lines play its acts";
}

// Seeded pastes of text full of line breaks and control characters, at random places in a name
// already typed: the box keeps every other character in order, and the record one line a name.
TEST(Record, RandomPastesKeepEachNameOnOneLine) {
    InFolder here({"mag.bmp", "Var.bmp"});
    const QString pieces[] = {
        QStringLiteral("\n"),      QStringLiteral("\r\n"),  QStringLiteral("\r"),
        QStringLiteral("\t"),      QStringLiteral("\x01"),  QStringLiteral("\x7f"),
        QStringLiteral("click "),  QStringLiteral("Ёж"),    QStringLiteral("\u0085"),
        QStringLiteral("rolls 5"), QStringLiteral("\u2028")};
    std::mt19937 rng(20261216);
    AppendOnlyStream record;
    RecordedWindow w(record.out, 5);
    TForm1& form = w.form;
    press(form, Ctl::Newgame);
    press(form, Ctl::gold200);
    auto* edit = static_cast<QLineEdit*>(form.widget(Ctl::EditName1));
    edit->setFocus();
    for (int i = 0; i < 200; ++i) {
        QString paste;
        for (unsigned n = rng() % 5; n > 0; --n) paste += pieces[rng() % std::size(pieces)];
        const QString before = edit->text();
        const int at = before.isEmpty() ? 0 : static_cast<int>(rng() % (before.size() + 1));
        edit->setCursorPosition(at);
        QGuiApplication::clipboard()->setText(paste);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QString kept = paste;
        kept.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
        ASSERT_EQ(edit->text(), before.left(at) + kept + before.mid(at)) << i;
        ASSERT_EQ(edit->cursorPosition(), at + kept.size()) << i;
        if (i % 20 == 19)
            press(form, Ctl::Computer1);  // something else, so that the name is written down
    }
    std::istringstream lines(record.buf.text());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("type EditName1 ", 0) == 0 || line.rfind("click ", 0) == 0 ||
                    line == "pace script")
            << line;
    }
}

}  // namespace
}  // namespace dolmir
