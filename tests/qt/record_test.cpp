// record_test.cpp: a game played with the mouse and keyboard in the real window writes a record
// that the replay driver plays back to the same game.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <sstream>

#include "game/state_dump.h"
#include "qt/in_folder.h"
#include "qt_target.h"
#include "script_runner.h"
#include "shell/recorder.h"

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

}  // namespace
}  // namespace dolmir
