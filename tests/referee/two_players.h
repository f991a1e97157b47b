// two_players.h: two players' clients in one match, each act sent by the seat whose it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/rules_state.h"
#include "online/online_client.h"

namespace dolmir {

// The acts of a short game up to its battle: the gold, the names, the classes, the training
// and the shop, both heroes of the first class and all strength.
inline const std::vector<std::string> kUpToBattle = [] {
    std::vector<std::string> lines = {
        "click Newgame",   "click gold200",        "type EditName1 Anna",  "type EditName2 Boris",
        "click Savenames", "select ChooseHero1 0", "select ChooseHero2 0", "click Saveclases"};
    for (int i = 0; i < 20; ++i) lines.push_back("click SilaProkachka1");
    for (int i = 0; i < 20; ++i) lines.push_back("click SilaProkachka2");
    for (const char* l : {"click KonecProkachka", "click Art3", "click KonecShop1", "click Art3",
                          "click KonecShop1"})
        lines.push_back(l);
    return lines;
}();

// The battle act of the hero whose turn it is, as the computer's race of the heroes' HP
// chooses it: blows and spells, and a battle that ends.
std::string bestBlow(const RulesState& s);

class TwoPlayers {
  public:
    explicit TwoPlayers(const ServerAddress& where) : TwoPlayers(where, where) {}
    // Each player as its own user of the server.
    TwoPlayers(const ServerAddress& hostAt, const ServerAddress& guestAt);

    OnlineClient& of(Seat s) { return s == Seat::Host ? *host : *guest; }
    // The seat whose decision the act is now, as the players' game has it.
    Seat ownerNow(const std::string& line);
    // The act sent by its owner; the referee's answer, once both sides have read it.
    std::string play(const std::string& line);
    void playUpToBattle();
    // One blow of the hero whose turn it is; false once the battle is over.
    bool blow();
    // Blows until the battle is over, at most `most`.
    void fightToEnd(int most = 2000);
    // Both sides have read the log as far as the last act answered.
    void settle();

    ServerAddress where;  // the guest's
    std::unique_ptr<OnlineClient> host;
    std::unique_ptr<OnlineClient> guest;
    std::string code;
    std::uint64_t last = 0;
};

// A player's subject of a match as the servers map it to its partition (`verb` "act", "read"
// or "here"): what a referee's subscriptions are handed.
std::string mappedSubject(const std::string& code, const std::string& verb,
                          const std::string& player);

// The log's messages, as the script dolmir-replay plays, with `state` at its end.
std::string scriptOf(const std::vector<LogEntry>& log);

}  // namespace dolmir
