// class_choice.cpp: the class choice's "Готово", which opens the training screen, and its lines.
#include <string>

#include "creation/new_game.h"
#include "game/classes.h"

namespace dolmir {

namespace {

// Takes the class selected in the list; with nothing selected the hero keeps what it had.
void takeClass(int selected, chel& h) {
    const ClasRow* row = clasRow(selected + 1);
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

void SaveClasses(GameState& s) {
    takeClass(s.classChoice[0], s.p1);
    takeClass(s.classChoice[1], s.p2);
    if (!s.quiet) {
        s.ochki1Text = num(s.ochki1);
        s.ochki2Text = num(s.ochki2);
        refreshPrimaryTexts(s.p1);
        refreshPrimaryTexts(s.p2);
        s.ClasName1 = storedName(s.p1.Clas);
        s.ClasName2 = storedName(s.p2.Clas);
    }
    // "Готово" waits until both heroes have spent their points.
    s.screen = s.stage = Screen::Training;
}

}  // namespace dolmir
