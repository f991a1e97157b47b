// referee.h: the referee: answers the lobby and judges, rolls and logs the acts of matches.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "referee/lobby.h"
#include "referee/match_game.h"
#include "referee/nats_handle.h"
#include "referee/system_rolls.h"

namespace dolmir {

// Any number of referees share the work in one queue group. What a referee keeps of a match is
// only a copy of its log played out, dropped and read again whenever another referee appended
// meanwhile: a referee that dies loses nothing.
class Referee {
  public:
    Referee(const ServerAddress& where, int replicas);
    ~Referee();
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    // The reply to an act: `ok SEQ` (its place in the stream), `stale SEQ` (the player had not
    // seen the log's last act, at SEQ) or `refused WHY`.
    std::string judge(const std::string& subject, const std::string& body);

  private:
    struct Known {
        MatchGame game;
        std::uint64_t last = 0;
    };
    // The match as its log now stands, read again when `fresh` or not known.
    Known* match(const std::string& code, bool fresh);

    NatsPtr<natsConnection> nc_;
    NatsPtr<jsCtx> js_;
    std::unique_ptr<Lobby> lobby_;
    NatsPtr<natsSubscription> lobbySub_;
    NatsPtr<natsSubscription> actSub_;
    std::mutex mutex_;
    std::map<std::string, Known> known_;
    std::map<std::string, MatchSeats> seats_;  // matches whose seats are both taken
    SystemRolls rolls_;
};

}  // namespace dolmir
