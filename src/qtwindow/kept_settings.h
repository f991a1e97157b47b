// kept_settings.h: the nicknames and the computer's settings, kept from one launch to the next.
#pragma once

#include <QSettings>
#include <array>
#include <string>

#include "game/rules_state.h"

namespace dolmir {

class Session;

// What the nicknames screen holds that a player expects to find again: the two nicknames, the
// two "Играет компьютер" boxes and the computer's level. Its first value is the first start's.
struct KeptSettings {
    std::array<std::string, 2> names = {kFirstNames[0], kFirstNames[1]};
    std::array<bool, 2> computer = {false, false};
    int level = kFirstLevel;

    bool operator==(const KeptSettings&) const = default;
};

// The game's own settings file, in the user's configuration folder (~/.config/dolmir).
QSettings& gameSettings();

// What the state holds of them.
KeptSettings keptOf(const RulesState& s);

// The settings as a file left them. The file is the user's to edit: a name is taken as a
// nickname box would take it, on one line and cut to the box's length, and anything that is no
// setting the game writes (a level out of range, a box that is neither true nor false) is the
// first start's value.
KeptSettings readSettings(const QSettings& from);
void writeSettings(QSettings& to, const KeptSettings& kept);

// Puts the settings back as moves, each of which the game's record writes down: only those
// that differ from what the state holds, so that the very first start is as it has always been.
void restoreSettings(Session& session, const KeptSettings& kept);

// Restores the settings `settings` holds, and writes them back there whenever a move of this
// player's changes them, so that a game killed in its course keeps them too. Of a game with
// another machine only this player's own nickname is kept.
void keepSettings(Session& session, QSettings& settings);

}  // namespace dolmir
