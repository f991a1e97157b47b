// rules_hash.h: what a game tells the other of itself: the rules it plays and its version.
#pragma once

#include <QByteArray>
#include <string>

namespace dolmir::net {

// SHA-256 of the rules' sources, classes, artifacts and texts with them, and of the words the
// move lines are written in: two games of different rules never play together.
QByteArray rulesHash();
// The game's version, as the other side is told it.
std::string gameBuild();

}  // namespace dolmir::net
