// server_match.cpp: the gate that sends this seat's acts, the referee's log played as it comes,
// and the other player's silence told on.
#include "qtwindow/server_match.h"

#include <algorithm>

#include "game/rolls.h"
#include "match/state_hash.h"
#include "moves/apply.h"
#include "moves/judge.h"
#include "qtwindow/main_window.h"
#include "qtwindow/online_worker.h"
#include "referee/match_game.h"

namespace dolmir {

ServerMatch::ServerMatch(TForm1& form, OnlineWorker& worker, Seat seat, bool opens, Events events,
                         std::function<void()> sent)
    : form_(form),
      worker_(worker),
      seat_(seat),
      events_(std::move(events)),
      sent_(std::move(sent)),
      startPending_(opens) {
    form_.session().setGate([this](const Move& m) {
        switch (judge(form_.state(), seat_, m)) {
            case Verdict::Admitted:
                break;
            case Verdict::Local:
                return Session::Gate::Carry;
            default:
                return Session::Gate::Refused;
        }
        ++inFlight_;
        worker_.send(m);
        if (sent_)
            sent_();
        return Session::Gate::Taken;
    });
}

ServerMatch::~ServerMatch() {
    if (!over_)
        form_.session().setGate({});
}

void ServerMatch::logged(const LogEntry& e) {
    if (over_)
        return;
    bytes_ += e.data.size();
    if (e.data == kLogOpening) {
        // A match just made: its host's first act begins the game.
        if (startPending_) {
            startPending_ = false;
            form_.step([this] { form_.session().click(Ctl::Newgame); });
        }
        return;
    }
    const auto act = readLogMessage(e.data);
    const GameState& s = form_.state();
    // The client's own game played the message already; a move this game would not make
    // means the two games parted, and none of the log after it can be played here.
    // The act is its owner's, who must be admitted, and the message's own word of its place
    // and seat, when it has one, must be that: the client passed over any copy of an act.
    const bool placed =
        act && (!act->after || (*act->after == acts_ && act->by == ownerOf(s, act->move)));
    if (!placed || judge(s, ownerOf(s, act->move), act->move) != Verdict::Admitted)
        return end({.line = "Сервер прислал ход не по правилам, игра остановлена"});
    ++acts_;
    if (ownerOf(s, act->move) == seat_)
        inFlight_ = std::max(0, inFlight_ - 1);
    else if (events_.otherMove)
        events_.otherMove(act->move);
    ScriptedRolls rolls;
    for (int r : act->rolls) rolls.queue(r);
    form_.step([this, &act, &rolls] { form_.session().playAgreed(act->move, rolls); });
    if (act->state && *act->state != stateHash(form_.state()))
        return end({.line = "Игры на двух машинах разошлись, игра остановлена"});
    // The battle's end is the match's.
    if (form_.state().screen == Screen::MainMenu && !form_.state().closed)
        return end({.finished = true});
    // A match whose log has grown to its bounds ends as a draw, as the referee ends it.
    if (LogBounds{}.reached(acts_, bytes_))
        end({.line = "Матч слишком долгий: ничья"});
}

void ServerMatch::notTaken() {
    inFlight_ = std::max(0, inFlight_ - 1);
}

void ServerMatch::connection(bool up) {
    if (over_ || up == up_)
        return;
    up_ = up;
    if (up && events_.back)
        events_.back();
    if (!up && events_.lost)
        events_.lost("the connection to the server dropped");
    tellPresence();
}

void ServerMatch::otherSilent(std::optional<ms> silence) {
    silence_ = silence;
    silenceTold_.restart();
    if (!over_)
        tellPresence();
}

void ServerMatch::tellPresence() {
    if (!events_.presence)
        return;
    // The silence goes on counting from when it was told, while this side was away too.
    if (up_ && silence_)
        events_.presence(
            {.kind = Presence::Kind::Silent, .silence = *silence_ + ms(silenceTold_.elapsed())});
    else
        events_.presence({.kind = Presence::Kind::Unknown});
}

void ServerMatch::leave() {
    if (over_)
        return;
    over_ = true;
    startPending_ = false;
    form_.session().setGate({});
}

void ServerMatch::end(const End& e) {
    leave();
    if (events_.ended)
        events_.ended(e);
}

}  // namespace dolmir
