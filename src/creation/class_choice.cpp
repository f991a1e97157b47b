// class_choice.cpp: the class choice's "Готово", which opens the training screen.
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

}  // namespace

void SaveClasses(RulesState& s, Story& story) {
    takeClass(s.classChoice[0], s.p1);
    takeClass(s.classChoice[1], s.p2);
    // "Готово" waits until both heroes have spent their points.
    s.screen = s.stage = Screen::Training;
    story.classesSaved();
}

}  // namespace dolmir
