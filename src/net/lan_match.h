// lan_match.h: a match with another machine joined over TCP, as the window's remote match: the
// host-and-join game of net::NetMatch, its drops told as the other player's presence.
#pragma once

#include <functional>
#include <string>

#include "match/remote_match.h"
#include "net/net_match.h"

namespace dolmir::net {

class LanMatch : public RemoteMatch {
  public:
    // What only a game over TCP tells: the other side there for the first time, the host's seat
    // open again for a guest that never played, and a guest's calls unanswered.
    struct Setup {
        std::function<void()> joined;
        std::function<void()> seatOpen;
        std::function<void()> unanswered;
    };

    LanMatch(Session& session, Seat seat, Events events, Setup setup);

    NetMatch& net() { return match_; }
    const NetMatch& net() const { return match_; }

    Seat seat() const override { return match_.seat(); }
    bool connected() const override { return match_.connected(); }
    bool over() const override { return match_.over(); }
    ms awayAfter() const override { return ms(0); }
    void leave() override;

  private:
    Events events_;
    Setup setup_;
    NetMatch match_;
};

// The line a player is told of why the game with the other machine ended.
std::string endingLine(const Ending& e);

}  // namespace dolmir::net
