// info_screens.h: the versions and authors screens and their two links.
#pragma once

#include <string>

#include "game/game.h"

namespace dolmir {

void Button4Click(Game& g);
void Button2Click(Game& g);
void Button5Click(Game& g);
void StaticText1Click(Game& g);
void StaticText2Click(Game& g);

std::string DownloadUrl();
std::string MailUrl();

}  // namespace dolmir
