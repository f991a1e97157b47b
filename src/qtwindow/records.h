// records.h: where the game keeps the records of the games played, one replay script each.
#pragma once

#include <QString>

namespace dolmir {

// The player's record folder: dolmir/records in the per-user data folder
// ($XDG_DATA_HOME, ~/.local/share by default).
QString recordsFolder();

// A new record's file name in the folder, named by the time it starts; older records are
// removed so that with the new one the folder keeps the last `keep`. Empty when the folder
// cannot be made.
QString startRecord(const QString& folder, int keep = 20);

}  // namespace dolmir
