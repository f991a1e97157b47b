// way_back.h: the lines a guest's record keeps to come back to its game with another machine
// after its window was killed, written as the game goes and read again at the next start.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

namespace dolmir {

// Where the game is to be found again: a host and its port with the ticket the host gave, or a
// server, the player's name on it and the match's code. The ticket is the player's own secret:
// it is kept in the player's own record and nowhere else; a server's password is kept nowhere.
struct WayBack {
    std::string host;  // the host's name or address, or the server's URL
    std::uint16_t port = 0;
    QByteArray ticket;
    std::string user;  // a match through a server: the player's name on it,
    std::string code;  // and the match's code; the ticket and port none
    bool operator==(const WayBack&) const = default;
};

// The remark that keeps `way` (without the "# " that makes it one); empty when it cannot be
// kept on one line.
std::string wayBackRemark(const WayBack& way);
// The remark that says how many moves both machines had agreed on, as a screen of the game
// began: the moves recorded after it count on from there, the typing of names, which the record
// writes as one line, being over.
std::string agreedRemark(std::uint64_t moves);

// What a record says of the game with another machine it holds.
struct TwoMachines {
    std::optional<WayBack> way;  // the last way back it keeps
    bool ended = false;          // the game with the other machine ended, or was left
    // The moves agreed on as the last screen began, and where in the record that was said;
    // none said yet, the count is 0 from the record's start.
    std::uint64_t agreed = 0;
    std::size_t agreedAt = 0;
};
TwoMachines readTwoMachines(const std::string& record);

}  // namespace dolmir
