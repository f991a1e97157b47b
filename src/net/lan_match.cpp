// lan_match.cpp: net::NetMatch's events in the terms of a remote match, and the endings' lines.
#include "net/lan_match.h"

namespace dolmir::net {

// Passes what NetMatch reports to the window's callbacks and words the reason a game ended. The
// lambdas given to match_ capture this and read events_ and setup_, so both members are declared,
// and so built, before it. A drop goes out as lost, then as a Silent presence if the player is
// waited for; a return sends a default Presence, then back.
std::string endingLine(const Ending& e) {
    switch (e.why) {
        case Bye::Cheating:
            return e.byPeer ? "Соперник счёл ход этой машины нечестным и вышел"
                            : "Соперник нарушил правила, игра с ним остановлена";
        // Detail is filled when this side finds the mismatch in the host's hello; a goodbye from
        // the other side brings none.
        case Bye::Mismatch:
            return e.detail.empty() ? "У соперника другая версия игры" : e.detail;
        case Bye::BadMessage:
            return "Сообщение соперника не прочитано, связь закрыта";
        case Bye::Busy:
            return "Эта игра уже идёт с другим соперником";
        case Bye::Finished:
            return "Игра окончена";
        case Bye::OutOfStep:
            return "Игры на двух машинах разошлись, игра остановлена";
        case Bye::Left:
            break;
    }
    return "Соперник вышел из игры";
}

namespace {

template <typename F, typename... A>
void tell(const F& f, A&&... a) {
    // Calling an empty std::function would throw, so callbacks left unset are skipped.
    if (f)
        f(std::forward<A>(a)...);
}

}  // namespace

LanMatch::LanMatch(Session& session, Seat seat, Events events, Setup setup)
    : events_(std::move(events)),
      setup_(std::move(setup)),
      match_(session, seat,
             NetMatch::Events{
                 .peerMove = [this](const Move& m) { tell(events_.otherMove, m); },
                 .joined = [this] { tell(setup_.joined); },
                 .lost =
                     [this](const std::string& why) {
                         // NetMatch sets its waiting flag before this call. If the handler leaves
                         // the game, waitingForReturn() turns false and no Silent presence
                         // follows.
                         tell(events_.lost, why);
                         // A player of the game is silent from the drop; a guest that never
                         // played is no player waited for.
                         if (match_.waitingForReturn())
                             tell(events_.presence,
                                  Presence{.kind = Presence::Kind::Silent, .silence = ms(0)});
                     },
                 .back =
                     [this] {
                         tell(events_.presence, Presence{});
                         tell(events_.back);
                     },
                 .ended =
                     [this](const Ending& e) {
                         tell(events_.ended, End{.finished = e.why == Bye::Finished,
                                                 .line = endingLine(e),
                                                 .detail = e.detail});
                     },
                 .turnedAway = {},
                 .seatOpen = [this] { tell(setup_.seatOpen); },
                 .unanswered = [this] { tell(setup_.unanswered); },
             }) {}

// NetMatch ends the game within this call, so events_.ended runs before it returns.
void LanMatch::leave() {
    if (!match_.over())
        match_.leave();
}

}  // namespace dolmir::net
