// record_names.h: the names the game gives its records, and telling them from anyone else's.
#pragma once

#include <QDateTime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dolmir {

// Games begun in the same millisecond as another are told apart by a copy number, up to this.
inline constexpr int kLastRecordCopy = 99;

// "game-20261216-134501-123.txt" for a game begun at that time, so that the names sort by time;
// a later copy of the same millisecond adds its number: "game-20261216-134501-123-2.txt".
std::string recordName(const QDateTime& start, int copy = 1);

// Where a name sorts among the records, by its time and then its copy; nothing for any name
// recordName does not make, which is then no record of the game's.
std::optional<std::pair<std::string, int>> recordOrder(std::string_view name);

}  // namespace dolmir
