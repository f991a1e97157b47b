// net_match.cpp: the session's gate on the link, the link on the connection, and the end of
// the game with the other side once it cheats, leaves or the battle is over.
#include "net/net_match.h"

#include <QDateTime>

#include "moves/apply.h"
#include "moves/judge.h"

namespace dolmir::net {

NetMatch::NetMatch(Session& session, Seat seat, Events events)
    : session_(session),
      seat_(seat),
      events_(std::move(events)),
      link_(seat, *this, [this](const Message& m) { tcp_.send(m); }),
      tcp_(
          seat, [this] { return link_.applied(); },
          TcpDuel::Events{
              .joined =
                  [this](std::uint64_t peerHave, bool again) {
                      waiting_ = false;
                      if (again) {
                          if (!link_.rejoined(peerHave))
                              return end({Bye::Cheating, false, "a count of moves that cannot be"});
                          if (events_.back)
                              events_.back();
                      } else if (peerHave != 0 && seat_ == Seat::Host) {
                          return end({Bye::Cheating, false, "a new game with moves in it"});
                      } else {
                          // A guest may take the place of one that never played: the host's
                          // past moves follow.
                          if (peerHave != 0 && !link_.rejoined(peerHave))
                              return end({Bye::Cheating, false, "a count of moves that cannot be"});
                          if (events_.joined)
                              events_.joined();
                      }
                      check();
                  },
              .received =
                  [this](const Message& m) {
                      link_.receive(m);
                      check();
                  },
              .lost =
                  [this](const std::string& why) {
                      if (ending_)
                          return;
                      // Whoever dropped before the guest played may as well have been a stranger:
                      // the game is not held for it.
                      const bool open = seat_ == Seat::Host && !guestPlayed_;
                      if (open) {
                          link_.forgetGuest();
                          tcp_.openSeat();
                      } else
                          waiting_ = true;
                      if (events_.lost)
                          events_.lost(why);
                      if (open && !ending_ && events_.seatOpen)
                          events_.seatOpen();
                  },
              .ended = [this](const Ending& e) { end(e); },
              .turnedAway =
                  [this](const std::string& why) {
                      if (events_.turnedAway)
                          events_.turnedAway(why);
                  },
              .unanswered =
                  [this] {
                      if (!ending_ && events_.unanswered)
                          events_.unanswered();
                  },
          }) {
    owe_.setSingleShot(true);
    owe_.setInterval(kOweMs);
    connect(&owe_, &QTimer::timeout, this, [this] { overdue(); });
    session_.setGate([this](const Move& m) {
        if (ending_)
            return Session::Gate::Carry;
        switch (link_.offer(m)) {
            case DuelLink::Offer::Local:
                return Session::Gate::Carry;
            case DuelLink::Offer::Taken:
                check();
                return Session::Gate::Taken;
            case DuelLink::Offer::Refused:
                break;
        }
        return Session::Gate::Refused;
    });
}

NetMatch::~NetMatch() {
    // The gate captured this object, and the session lives on without it.
    session_.setGate({});
}

bool NetMatch::host(std::uint16_t port, std::string& why) {
    return tcp_.listen(port, why);
}

void NetMatch::join(const QString& host, std::uint16_t port, const QByteArray& ticket) {
    tcp_.join(host, port, ticket);
}

void NetMatch::resume(std::uint64_t movesPlayed) {
    // Numbered by the clock, its proposals come after all of its last run's, which made far
    // fewer than one a millisecond.
    link_.resume(movesPlayed, static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}

bool NetMatch::mine(const Move& m) const {
    if (ending_)
        return true;
    const Verdict v = judge(session_.state(), seat_, m);
    return v == Verdict::Admitted || v == Verdict::Local;
}

void NetMatch::carryOut(const Move& m, Seat by, RollSource& rolls) {
    if (by == Seat::Guest || drawsRolls(session_.state(), m))
        guestPlayed_ = true;
    if (by != seat_ && events_.peerMove)
        events_.peerMove(m);
    session_.playAgreed(m, rolls);
}

void NetMatch::check() {
    if (ending_)
        return;
    if (const auto& why = link_.cheated()) {
        // A guest that never played may have been a stranger: it is let go, not the game.
        if (seat_ == Seat::Host && !guestPlayed_ && tcp_.connected())
            return tcp_.drop("a caller that broke the rules before it played: " + *why);
        return end({Bye::Cheating, false, *why});
    }
    if (const auto& seq = link_.outOfStep())
        return end({Bye::OutOfStep, false, "after move " + std::to_string(*seq)});
    // The battle's end is the game's: both sides have it, and each plays on by itself.
    const RulesState& s = session_.state();
    if (link_.applied() > 0 && !s.closed && s.screen == Screen::MainMenu && !link_.busy())
        return end({Bye::Finished, false, {}});
    watch();
}

void NetMatch::watch() {
    const std::optional<DuelLink::Debt> debt = link_.owed();
    if (debt != watched_) {
        // Paid, or a new one: the other side has done its part so far.
        watched_ = debt;
        oweDropped_ = false;
        owe_.stop();
    }
    if (watchedRejoins_ != link_.rejoins()) {
        // A new connection: the other side has the whole time again to say it.
        watchedRejoins_ = link_.rejoins();
        owe_.stop();
    }
    if (!debt || !tcp_.connected())
        return owe_.stop();
    if (!owe_.isActive())
        owe_.start();
}

void NetMatch::overdue() {
    // Away meanwhile: the grace period runs instead, and the debt is timed anew once back.
    if (ending_ || !tcp_.connected() || link_.owed() != watched_ || !watched_)
        return;
    if (oweDropped_)
        return end({Bye::Cheating, false, "the other side kept back what it owes"});
    // It may have been lost on a connection that is half gone: the other side drops this one
    // as one it could not read, and on the next each says again what it had said.
    oweDropped_ = true;
    tcp_.send(Goodbye{Bye::BadMessage});
    owe_.start();
}

void NetMatch::end(const Ending& e) {
    if (ending_)
        return;
    ending_ = e;
    tcp_.close(e.byPeer ? Bye::Left : e.why);
    session_.setGate({});
    if (events_.ended)
        events_.ended(e);
}

void NetMatch::leave(Bye why) {
    end({why, false, {}});
}

}  // namespace dolmir::net
