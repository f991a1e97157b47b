// net_view.h: what the window shows of a game with another machine, held beside the game state.
#pragma once

#include <string>

namespace dolmir {

// What the game's own window shows of a game with another machine; dolmir-replay never sets
// any of it, so its output stays as it was. None of it is a move or is recorded, and a game
// taken up again or begun afresh leaves it as it was: it is the window's, not the game's.
struct NetView {
    bool offered = false;  // the main menu offers "Игра по сети"
    bool screen = false;   // the network screen is on show over the main menu
    int hero = 0;          // the hero this window plays in a game with another machine, or 0
    // The other side has gone for good: the player may take the win or give its hero to the
    // computer, and meanwhile no control of the game is this side's.
    bool choice = false;
    std::string status;          // the status line, on show while it says something
    std::string found;           // the games found on the local network, one a line
    bool serverOffered = false;  // the network screen offers "Через сервер"
    bool server = false;         // the server screen is on show over the network screen
    std::string lobby;           // the server's open matches, one a line
    std::string code;            // the code of the match played through a server, or empty
};

}  // namespace dolmir
