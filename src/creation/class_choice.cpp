// class_choice.cpp: the class choice's "Готово", which opens the training screen, and its lines.
#include <string>

#include "creation/clas_table.h"
#include "creation/new_game.h"
#include "shell/screens.h"

namespace dolmir {

namespace {

// Takes the class selected in the list; with nothing selected the hero keeps what it had.
void takeClass(Window& w, Ctl list, chel& h) {
    const ClasRow* row = clasRow(w.selectedIndex(list) + 1);
    if (row == nullptr)
        return;
    h.Clas = row->clas;
    h.Sila = row->Sila;
    h.Konc = row->Konc;
    h.Lovk = row->Lovk;
}

void refreshPrimaryTexts(chel& h) {
    h.SilaText = num(h.Sila);
    h.KoncText = num(h.Konc);
    h.LovkText = num(h.Lovk);
}

std::string storedName(int clas) {
    const ClasRow* row = clasRow(clas);
    return row == nullptr ? std::string() : row->storedName;
}

}  // namespace

std::string CharacteristicsLine(const chel& h) {
    return "Сила-" + h.SilaText + " Концентрация-" + h.KoncText + " Ловкость-" + h.LovkText;
}

std::string PointsLeftLine(const std::string& ochkiText) {
    return "Осталось очков обучения:" + ochkiText;
}

void SaveclasesClick(Game& g) {
    GameState& s = g.s;
    s.ochki1Text = num(s.ochki1);
    s.ochki2Text = num(s.ochki2);
    takeClass(g.w, Ctl::ChooseHero1, s.p1);
    takeClass(g.w, Ctl::ChooseHero2, s.p2);
    refreshPrimaryTexts(s.p1);
    refreshPrimaryTexts(s.p2);
    s.ClasName1 = storedName(s.p1.Clas);
    s.ClasName2 = storedName(s.p2.Clas);
    hide(g.w, kClassScreen);

    const std::string trainName = "Распределите ваши очки обучения ";
    const std::string classLine = "Класс-";
    g.w.setText(Ctl::NameProkachka1, trainName + s.p1.Name);
    g.w.setText(Ctl::NameProkachka2, trainName + s.p2.Name);
    g.w.setText(Ctl::ClasProkachka1, classLine + s.ClasName1);
    g.w.setText(Ctl::ClasProkachka2, classLine + s.ClasName2);
    g.w.setText(Ctl::HarProkachka1, CharacteristicsLine(s.p1));
    g.w.setText(Ctl::HarProkachka2, CharacteristicsLine(s.p2));
    g.w.setText(Ctl::Ostalos1, PointsLeftLine(s.ochki1Text));
    g.w.setText(Ctl::Ostalos2, PointsLeftLine(s.ochki2Text));
    show(g.w, {Ctl::NameProkachka1, Ctl::NameProkachka2, Ctl::ClasProkachka1, Ctl::ClasProkachka2,
               Ctl::HarProkachka1, Ctl::HarProkachka2, Ctl::Ostalos1, Ctl::Ostalos2});
    // "Готово" waits until both heroes have spent their points.
    show(g.w, {Ctl::SilaProkachka1, Ctl::KoncProkachka1, Ctl::LovkProkachka1, Ctl::SilaProkachka2,
               Ctl::KoncProkachka2, Ctl::LovkProkachka2});
}

}  // namespace dolmir
