// old_records.h: clearing the records folder of old records, and of nothing else.
#pragma once

#include <string>
#include <vector>

namespace dolmir {

// Keeps the newest `keep` records in the folder and removes the older ones. Only the game's own
// records count: regular files named as the game names them. A record that a game still holds
// locked is in use and stays, however old.
void removeOldRecords(const std::string& folder, int keep);

// The game's own records in the folder, oldest first: their names.
std::vector<std::string> recordsByTime(const std::string& folder);

}  // namespace dolmir
