// text_fit_test.cpp: no text of the game's own is cut off: every visible label's and button's
// text is measured against its box on every screen of whole games played with the default
// nicknames.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <map>

#include "qt/in_folder.h"
#include "qt_target.h"
#include "shell/layout.h"
#include "shell/screens.h"

namespace dolmir {
namespace {

// The room a text has inside a button, as the style lays its label out.
QRect buttonRoom(QAbstractButton* b, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    return b->style()->subElementRect(contents, &option, b);
}

class FitCheck {
  public:
    // Measures every visible control's text; a fault is kept with the first screen it was seen on.
    void check(const std::string& where) {
        TForm1& form = t.form();
        for (const ControlSpec& row : layoutTable()) {
            if (!form.shown(row.id))
                continue;
            QWidget* w = form.widget(row.id);
            const std::string name(controlName(row.id));
            switch (row.kind) {
                case Kind::Label:
                case Kind::Link: {
                    auto* l = static_cast<QLabel*>(w);
                    measure(name, l, l->text(), l->contentsRect(), where);
                    break;
                }
                case Kind::Button: {
                    auto* b = static_cast<QPushButton*>(w);
                    const QString shown = QString(b->text()).replace(QStringLiteral("&&"), "&");
                    measure(name, b, shown, buttonRoom(b, QStyle::SE_PushButtonContents), where);
                    break;
                }
                case Kind::RadioGroup:
                    for (QRadioButton* b : w->findChildren<QRadioButton*>()) {
                        measure(name + " item", b, b->text(),
                                buttonRoom(b, QStyle::SE_RadioButtonContents), where);
                    }
                    break;
                default:
                    break;
            }
        }
    }

    void fault(const std::string& what, const std::string& where) { faults.emplace(what, where); }

    // Measures a text against the room a widget gives it, as far as that lies in the window.
    void measure(const std::string& name, const QWidget* w, const QString& text, QRect room,
                 const std::string& where) {
        room = QRect(w->mapTo(&t.form(), room.topLeft()), room.size()) & t.form().rect();
        const QFontMetrics metrics(w->font());
        const int width = metrics.horizontalAdvance(text);
        if (width > room.width() || metrics.height() > room.height()) {
            fault(name + " \"" + text.toStdString() + "\" needs " + std::to_string(width) + "x" +
                      std::to_string(metrics.height()) + " px in " + std::to_string(room.width()) +
                      "x" + std::to_string(room.height()),
                  where);
        }
    }

    // Clicks a control and measures the screen it leads to.
    void click(Ctl c, const std::string& where) {
        t.click(c);
        check(where);
    }

    QtTarget t;
    std::map<std::string, std::string> faults;  // fault, where it was first seen
};

void visitInfoScreens(FitCheck& f) {
    f.check("main menu");
    f.click(Ctl::Button3, "tutorial");
    for (int page = 0; page < 50 && f.t.shown(Ctl::Dalse); ++page) f.click(Ctl::Dalse, "tutorial");
    f.click(Ctl::Button4, "versions");
    f.click(Ctl::Button5, "main menu");
    f.click(Ctl::Button2, "authors");
    f.click(Ctl::Button5, "main menu");
}

// One game from the main menu to the winner, hero 1 of class `clas1` and hero 2 of `clas2`,
// buying whatever each can.
void playGame(FitCheck& f, int clas1, int clas2) {
    f.click(Ctl::Newgame, "gold");
    f.click(Ctl::gold500, "nicknames");
    f.click(Ctl::Savenames, "classes");
    f.t.select(Ctl::ChooseHero1, clas1 - 1);
    f.t.select(Ctl::ChooseHero2, clas2 - 1);
    f.check("classes");
    f.click(Ctl::Saveclases, "training");
    const Ctl spend[] = {Ctl::SilaProkachka1, Ctl::KoncProkachka1, Ctl::LovkProkachka1,
                         Ctl::SilaProkachka2, Ctl::KoncProkachka2, Ctl::LovkProkachka2};
    for (int hero = 0; hero < 2; ++hero) {
        for (int i = 0; i < 20; ++i) f.click(spend[3 * hero + i % 3], "training");
    }
    f.click(Ctl::KonecProkachka, "shop");
    for (int hero = 1; hero <= 2; ++hero) {
        for (Ctl art : kArtButtons) {
            if (f.t.shown(art))
                f.click(art, "shop, hero " + std::to_string(hero));
        }
        f.click(Ctl::KonecShop1, hero == 1 ? "shop, hero 2" : "battle");
    }
    for (int i = 0; i < 400 && f.t.shown(Ctl::Golova); ++i) {
        f.t.queueRoll(0);  // a hit
        f.t.queueRoll(100);
        f.click(kZoneButtons[static_cast<size_t>(i) % kZoneButtons.size()], "battle");
    }
    ASSERT_TRUE(f.t.shown(Ctl::Label5)) << "the battle did not end";
}

TEST(QtText, NoTextOfTheGameIsCutOffOnAnyScreen) {
    InFolder here({"mag.bmp", "Var.bmp"});
    FitCheck f;
    visitInfoScreens(f);
    for (int clas = 1; clas <= 7; ++clas) playGame(f, clas, clas % 7 + 1);
    std::string report;
    for (const auto& [what, where] : f.faults) report += what + " (" + where + ")\n";
    EXPECT_TRUE(f.faults.empty()) << report;
}

}  // namespace
}  // namespace dolmir
