// record_names.h: the names the game gives its records, and telling them from anyone else's.
#pragma once

#include <QDateTime>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dolmir {

// Games begun in the same millisecond as another are told apart by a copy number, up to this.
inline constexpr int kLastRecordCopy = 99;

// "game-20261216-134501-123.txt" for a game begun at that time, so that the names sort by time;
// a later copy of the same millisecond adds its number: "game-20261216-134501-123-2.txt". With
// the heroes' nicknames: "game-20261216-134501-123_Ратибор_Player2.txt".
std::string recordName(const QDateTime& start, int copy = 1,
                       const std::array<std::string, 2>* nicknames = nullptr);

// A nickname as a record's name shows it: its letters and digits, each run of anything else
// (blanks, slashes, dots, control characters) one '-', at most kNicknameInName characters.
inline constexpr int kNicknameInName = 24;
std::string nicknameForName(const std::string& nickname);

// Where a name sorts among the records, by its time and then its copy; nothing for any name
// recordName does not make, which is then no record of the game's.
std::optional<std::pair<std::string, int>> recordOrder(std::string_view name);

}  // namespace dolmir
