// maker.h: the maker's web host and e-mail, chosen when the game is built.
#pragma once

#include <string>

namespace dolmir {

std::string makerWebHost();
std::string makerEmail();

}  // namespace dolmir
