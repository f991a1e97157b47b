// kept_settings_test.cpp: the nicknames and the computer's settings kept from launch to launch,
// put back as moves a record replays, and a settings file that holds anything at all.
#include "qtwindow/kept_settings.h"

#include <gtest/gtest.h>

#include <QFile>

#include "game/state_dump.h"
#include "qt/in_folder.h"
#include "qt/record_files.h"
#include "qt/settings_file.h"
#include "qt_target.h"
#include "qtwindow/unfinished_game.h"
#include "qtwindow/window_record.h"

namespace dolmir {
namespace {

// The defaults are already on the window, so putting them back makes no move: the state dump stays
// equal and the launch script holds its pace line alone.
TEST(QtKeptSettings, TheFirstStartIsAsAlwaysAndWritesNothing) {
    InFolder here({"mag.bmp", "Var.bmp"});
    SettingsFile file;
    TestFolder records;
    QtTarget t;
    RecordingDesktop errors;
    WindowRecord record(t.form(), errors, records.path());
    const std::string before = dumpState(t.state());
    keepSettings(t.form().session(), file.settings());
    EXPECT_EQ(dumpState(t.state()), before);
    EXPECT_EQ(record.launchScript(), "pace script\n");
    // A move that touches no name, box or level must not create the file.
    t.click(Ctl::Button3);
    EXPECT_FALSE(QFile::exists(file.settings().fileName())) << "nothing changed, nothing written";
}

TEST(QtKeptSettings, ALaunchFindsWhatTheLastLeftAndItsRecordReplaysIt) {
    InFolder here({"mag.bmp", "Var.bmp"});
    // Declared outside both blocks so that it outlives the first window and hands its contents to
    // the second.
    SettingsFile file;
    {
        QtTarget t;
        keepSettings(t.form().session(), file.settings());
        t.click(Ctl::Newgame);
        t.click(Ctl::gold200);
        t.type(Ctl::EditName1, "Ратибор Смелый");
        t.click(Ctl::Computer2);
        t.select(Ctl::ComputerLevel, 2);
        // Written as it changes: a game killed now keeps it.
        EXPECT_EQ(file.read(), (KeptSettings{{"Ратибор Смелый", "Player2"}, {false, true}, 2}));
        // The file was read before this click, so the write it showed came from the edits
        // themselves and not from leaving the names.
        t.click(Ctl::Savenames);
    }
    TestFolder records;
    std::string launched;
    {
        QtTarget t;
        RecordingDesktop errors;
        // The record has to exist before keepSettings runs, since the settings are put back as
        // moves and a later record would miss them.
        WindowRecord record(t.form(), errors, records.path());
        keepSettings(t.form().session(), file.settings());
        EXPECT_EQ(t.state().editName[0], "Ратибор Смелый");
        EXPECT_EQ(t.state().computerBox, (std::array<bool, 2>{false, true}));
        EXPECT_EQ(t.state().levelChoice, 2);
        t.click(Ctl::Newgame);
        t.click(Ctl::gold300);
        EXPECT_EQ(t.shownText(Ctl::EditName1), "Ратибор Смелый");
        EXPECT_EQ(t.shownText(Ctl::Computer2), "Играет компьютер\t1");
        EXPECT_TRUE(t.shown(Ctl::ComputerLevel));
        launched = dumpState(t.state());
        EXPECT_NE(record.launchScript().find("check Computer2 1\n"), std::string::npos);
        // The replay is given the script alone, so equal dumps show that the name, the box and the
        // level all travel in it.
        const std::optional<GameState> replayed = playRecord(record.launchScript());
        ASSERT_TRUE(replayed);
        EXPECT_EQ(dumpState(*replayed), launched);
    }
}

TEST(QtKeptSettings, AGameWithAnotherMachineGoneBeforeItsFirstMoveKeepsNothingOfIt) {
    InFolder here({"mag.bmp", "Var.bmp"});
    SettingsFile file;
    // Both names, the first box and the level differ from the defaults, so defaults written over
    // them would show in the last check.
    const KeptSettings kept{{"Синий", "Зелёный"}, {true, false}, 0};
    writeSettings(file.settings(), kept);
    QtTarget t;
    keepSettings(t.form().session(), file.settings());
    // The two machines met, and the window began afresh as hero 2's; the other side left
    // before its first move, and this player goes on alone.
    t.form().session().netView().hero = 2;
    t.form().session().startAfresh();
    ASSERT_EQ(t.state().editName[0], "Player1");
    // The game goes on alone while the window still holds default names; the next click must not
    // take those for the player's choice and save them.
    t.form().session().netView().hero = 0;
    t.click(Ctl::Newgame);
    EXPECT_EQ(file.read(), kept);
}

TEST(QtKeptSettings, AFileOfAnythingGivesSettingsTheGameCouldHaveWritten) {
    struct Case {
        const char* name;
        QByteArray text;
        // An empty {} expects the defaults: Player1, Player2, both boxes off, level 1.
        KeptSettings kept;
    };
    const std::string longest(32767, 'x');
    // A bad value falls back to its default, while a name is repaired: newline, tab and 0x7f are
    // dropped, and 40000 letters are cut to 32767. An unquoted comma makes QSettings read a list,
    // which is no name. The last text starts with a zero byte, so its length of 7 is given
    // explicitly.
    const Case cases[] = {
        {"empty", "", {}},
        {"all set",
         "[names]\nhero1=A\nhero2=B\n[computer]\nhero1=true\nhero2=false\nlevel=0\n",
         {{"A", "B"}, {true, false}, 0}},
        {"level out of range", "[computer]\nlevel=3\n", {}},
        {"level negative", "[computer]\nlevel=-1\n", {}},
        {"level not a number", "[computer]\nlevel=two\n", {}},
        {"box neither", "[computer]\nhero1=yes\nhero2=1\n", {}},
        {"control characters", "[names]\nhero1=\"a\\nb\\tc\\x7f\"\n", {{"abc", "Player2"}, {}, 1}},
        // The box keeps the C1 controls, and so does a name kept from it.
        {"a C1 control", "[names]\nhero2=x\xc2\x9by\n", {{"Player1", "x\u009by"}, {}, 1}},
        {"too long",
         "[names]\nhero2=" + QByteArray(40000, 'x') + "\n",
         {{"Player1", longest}, {}, 1}},
        {"a list", "[names]\nhero1=a, b\n", {}},
        {"not a file of settings", QByteArray("\x00\xff[[[=\n", 7), {}},
    };
    for (const Case& c : cases) {
        // A new file for each case, so no value is left over from the one before.
        SettingsFile file;
        file.writeRaw(c.text);
        EXPECT_EQ(file.read(), c.kept) << c.name;
    }
}

}  // namespace
}  // namespace dolmir
