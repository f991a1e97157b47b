// duel_link.cpp: the moves put in order by the host, the battle's commit-and-reveal, and the
// checks of each message of the other side.
#include "net/duel_link.h"

#include <algorithm>
#include <variant>

#include "moves/apply.h"
#include "moves/judge.h"
#include "net/fair_rolls.h"

namespace dolmir::net {

namespace {
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

DuelLink::DuelLink(Seat seat, Table& table, Send send)
    : seat_(seat), table_(table), send_(std::move(send)) {
    commitIfDue();
}

void DuelLink::cheat(std::string why) {
    if (!cheated_)
        cheated_ = std::move(why);
}

bool DuelLink::fitsNow(const Move& m, Seat by) const {
    return judge(table_.rules(), by, m) == Verdict::Admitted;
}

DuelLink::Offer DuelLink::offer(const Move& m) {
    const RulesState& s = table_.rules();
    if (cheated_)
        return Offer::Refused;
    switch (judge(s, seat_, m)) {
        case Verdict::Admitted:
            break;
        case Verdict::Local:
            return m.act == Act::CloseBox || m.act == Act::Escape ? Offer::Local : Offer::Refused;
        default:
            return Offer::Refused;
    }
    if (drawsRolls(s, m)) {
        // One act at a time: the next waits for this one's rolls.
        if (wanted_ || myAct_)
            return Offer::Refused;
        wanted_ = m;
        actIfDue();
        return Offer::Taken;
    }
    if (seat_ == Seat::Host) {
        send_(MoveMsg{applied_, 1, 0, m});
        agree(m, Seat::Host, {}, {});
    } else {
        Propose p{++lastProposal_, applied_, m};
        proposals_.push_back(p);
        send_(p);
    }
    return Offer::Taken;
}

void DuelLink::agree(const Move& m, Seat by, const QByteArray& hostSecret,
                     const QByteArray& guestSecret) {
    log_.push_back({m, by, hostSecret, guestSecret});
    ++applied_;
    const Screen before = table_.rules().screen;
    // The actor's secret first: the two sides draw the same rolls.
    FairRolls rolls(by == Seat::Host ? hostSecret : guestSecret,
                    by == Seat::Host ? guestSecret : hostSecret);
    table_.carryOut(m, by, rolls);
    // A battle act, or a move other than the guest's proposals that takes both to another
    // screen, changes the game a proposal was made on; the host's hero's own moves on the
    // same screen (its name typed as the guest types its own) leave it as it was.
    const bool proposal = by == Seat::Guest && hostSecret.isEmpty();
    if (!hostSecret.isEmpty() || (!proposal && table_.rules().screen != before))
        notProposed_ = applied_;
    commitIfDue();
    actIfDue();
}

void DuelLink::commitIfDue() {
    const RulesState& s = table_.rules();
    if (s.closed || s.screen != Screen::Battle || seatOf(s.turn()) == seat_)
        return;
    if (myCommit_ && myCommit_->seq == applied_)
        return;
    myCommit_ = Secret{applied_, freshSecret()};
    send_(Commit{applied_, commitmentTo(myCommit_->secret)});
}

void DuelLink::actIfDue() {
    if (!wanted_ || myAct_ || !peerCommit_ || peerCommit_->seq != applied_)
        return;
    // The act may have gone out of offer meanwhile, as the battle ended.
    if (!fitsNow(*wanted_, seat_)) {
        wanted_.reset();
        table_.dropped();
        return;
    }
    myAct_ = SentAct{applied_, *wanted_, freshSecret()};
    wanted_.reset();
    send_(ActMsg{myAct_->seq, myAct_->move, myAct_->secret});
}

void DuelLink::receive(const Message& message) {
    if (cheated_)
        return;
    std::visit(Overload{
                   [this](const MoveMsg& m) { onMove(m); },
                   [this](const Propose& m) { onPropose(m); },
                   [this](const Drop& m) { onDrop(m); },
                   [this](const Commit& m) { onCommit(m); },
                   [this](const ActMsg& m) { onAct(m); },
                   [this](const Reveal& m) { onReveal(m); },
                   [this](const Past& m) { onPast(m); },
                   [this](const SyncAsk& m) { onSyncAsk(m); },
                   [this](const SyncAt& m) { onSyncAt(m); },
                   [this](const SyncDone& m) { onSyncDone(m); },
                   [](const Ping&) {},
                   // The connection's own: the link never sees them.
                   [this](const Hello&) { cheat("a second hello"); },
                   [](const Goodbye&) {},
               },
               message);
}

// What was said of a meeting point is said again on a reconnection: the same again is no news.

void DuelLink::onSyncAsk(const SyncAsk& m) {
    if (seat_ == Seat::Host && m.k != 0 && m.k == peerAsked_)
        return;
    if (seat_ != Seat::Host || m.k != peerAsked_ + 1)
        return cheat("a meeting in the wrong order");
    peerAsked_ = m.k;
}

void DuelLink::onSyncAt(const SyncAt& m) {
    if (seat_ == Seat::Guest && at_ && at_->k == m.k) {
        if (at_->seq != m.seq)
            return cheat("a meeting changed");
        return;
    }
    if (seat_ != Seat::Guest || m.k != asked_)
        return cheat("a meeting in the wrong order");
    // The host answers once it has every move before it, and sends those first: the guest has
    // them all by now, and waits for none.
    if (m.seq != applied_)
        return cheat("a meeting at moves the host cannot have");
    at_ = m;
}

void DuelLink::onSyncDone(const SyncDone& m) {
    if (seat_ == Seat::Host && m.k != 0 && m.k == peerDone_)
        return;
    if (seat_ != Seat::Host || m.k != peerDone_ + 1 || m.k > peerAsked_ || m.k > asked_)
        return cheat("a meeting in the wrong order");
    peerDone_ = m.k;
}

void DuelLink::onMove(const MoveMsg& m) {
    if (seat_ != Seat::Guest || m.seq != applied_)
        return cheat("a move in the wrong order");
    if (m.by == 2) {
        // The guest's own proposal, put in order by the host.
        if (proposals_.empty() || proposals_.front().proposal != m.proposal ||
            proposals_.front().move != m.move)
            return cheat("a move this side never proposed");
        const Propose p = proposals_.front();
        proposals_.pop_front();
        if (p.base < notProposed_)
            return cheat("a proposal put in order after the game moved past it");
        if (!fitsNow(m.move, Seat::Guest) || drawsRolls(table_.rules(), m.move))
            return cheat("an act that is not legal");
        return agree(m.move, Seat::Guest, {}, {});
    }
    if (m.proposal != 0 || !fitsNow(m.move, Seat::Host) || drawsRolls(table_.rules(), m.move))
        return cheat("an act that is not legal");
    agree(m.move, Seat::Host, {}, {});
}

void DuelLink::onPropose(const Propose& p) {
    // Numbers only grow: one the host has seen is a message played again. Proposals lost with a
    // connection leave a gap.
    if (seat_ != Seat::Host || p.proposal <= seenProposal_ || p.base > applied_)
        return cheat("a proposal in the wrong order");
    seenProposal_ = p.proposal;
    // Made before a move that changed the game it was made on, which the guest had not seen:
    // its player chose on a screen that is gone, and makes the move again if it still wants
    // it. Its proposals one after another on one count (a name typed fast) all go in.
    if (p.base < notProposed_)
        return send_(Drop{p.proposal});
    if (drawsRolls(table_.rules(), p.move) || !fitsNow(p.move, Seat::Guest)) {
        // Moves since its count took it off offer (a second buy with the gold gone).
        if (p.base < applied_)
            return send_(Drop{p.proposal});
        return cheat("an act that is not legal");
    }
    send_(MoveMsg{applied_, 2, p.proposal, p.move});
    agree(p.move, Seat::Guest, {}, {});
}

void DuelLink::onDrop(const Drop& d) {
    if (seat_ != Seat::Guest || proposals_.empty() || proposals_.front().proposal != d.proposal)
        return cheat("a drop in the wrong order");
    proposals_.pop_front();
    table_.dropped();
}

void DuelLink::onCommit(const Commit& c) {
    const RulesState& s = table_.rules();
    // Said again on a reconnection: the same commitment is no news.
    if (peerCommit_ && peerCommit_->seq == c.seq && c.seq == applied_) {
        if (peerCommit_->hash != c.hash)
            return cheat("a commitment changed");
        return;
    }
    if (c.seq != applied_ || s.closed || s.screen != Screen::Battle || seatOf(s.turn()) != seat_)
        return cheat("a commitment in the wrong order");
    peerCommit_ = Commitment{c.seq, c.hash};
    actIfDue();
}

void DuelLink::onAct(const ActMsg& a) {
    const Seat peer = otherSeat(seat_);
    if (a.seq != applied_ || !myCommit_ || myCommit_->seq != a.seq)
        return cheat("an act in the wrong order");
    if (!drawsRolls(table_.rules(), a.move) || !fitsNow(a.move, peer))
        return cheat("an act that is not legal");
    const QByteArray mine = myCommit_->secret;
    lastReveal_ = Reveal{a.seq, mine};
    send_(*lastReveal_);
    if (seat_ == Seat::Host)
        agree(a.move, peer, mine, a.secret);
    else
        agree(a.move, peer, a.secret, mine);
}

void DuelLink::onReveal(const Reveal& r) {
    if (!myAct_ || r.seq != myAct_->seq || r.seq != applied_ || !peerCommit_ ||
        peerCommit_->seq != r.seq)
        return cheat("a reveal in the wrong order");
    if (commitmentTo(r.secret) != peerCommit_->hash)
        return cheat("a reveal that does not match its commitment");
    const SentAct act = *myAct_;
    myAct_.reset();
    if (seat_ == Seat::Host)
        agree(act.move, seat_, act.secret, r.secret);
    else
        agree(act.move, seat_, r.secret, act.secret);
}

void DuelLink::onPast(const Past& p) {
    // Only the host keeps the order, and only for the guest that comes back to it.
    // Only those the host had at the reconnection come back.
    if (seat_ != Seat::Guest || p.seq != applied_ || p.seq >= promised_)
        return cheat("a past move in the wrong order");
    const Seat by = p.by == 2 ? Seat::Guest : Seat::Host;
    if (!fitsNow(p.move, by))
        return cheat("an act that is not legal");
    const bool battle = drawsRolls(table_.rules(), p.move);
    if (battle != !p.hostSecret.isEmpty())
        return cheat("a past move with the wrong secrets");
    if (battle) {
        // This side's part of it is checked against what this side kept of it.
        if (by == Seat::Guest) {
            if (!myAct_ || myAct_->seq != p.seq || myAct_->move != p.move ||
                myAct_->secret != p.guestSecret || !peerCommit_ || peerCommit_->seq != p.seq ||
                commitmentTo(p.hostSecret) != peerCommit_->hash)
                return cheat("a past act this side never made so");
            myAct_.reset();
        } else if (!myCommit_ || myCommit_->seq != p.seq || myCommit_->secret != p.guestSecret) {
            return cheat("a past act without this side's secret");
        }
    } else if (by == Seat::Guest) {
        // One of this side's proposals, put in order before the connection dropped.
        while (!unconfirmed_.empty() && unconfirmed_.front().move != p.move)
            unconfirmed_.pop_front();
        if (unconfirmed_.empty())
            return cheat("a past move this side never proposed");
        unconfirmed_.pop_front();
    }
    agree(p.move, by, p.hostSecret, p.guestSecret);
    // Past the host's count: the proposals that did not come back never went in.
    if (applied_ >= promised_)
        unconfirmed_.clear();
}

bool DuelLink::rejoined(std::uint64_t peerHave) {
    if (cheated_)
        return false;
    ++rejoins_;
    if (seat_ == Seat::Host) {
        // The guest may have carried out this side's act before its reveal was lost: it says
        // the reveal again, which this side waits for.
        if (peerHave > applied_ + (myAct_ ? 1 : 0))
            return false;
        // The guest forgets the proposals it had sent: any still on their way are stale.
        notProposed_ = applied_;
        for (std::uint64_t seq = peerHave; seq < applied_; ++seq) {
            const Logged& l = log_[seq];
            send_(Past{seq, static_cast<int>(l.by), l.move, l.hostSecret, l.guestSecret});
        }
        if (peerHave == applied_)
            resendInFlight();
        resendMeeting();
        return true;
    }
    if (peerHave + 1 < applied_ || peerHave > kMostMoves)
        return false;
    // The proposals the host has put in order come back as past moves; the rest are gone, and
    // the player makes them again. Those of an earlier drop whose past moves were lost with this
    // one come back too. Only a host with moves this side lacks can have put any in order.
    unconfirmed_.insert(unconfirmed_.end(), proposals_.begin(), proposals_.end());
    if (!proposals_.empty())
        table_.dropped();
    proposals_.clear();
    if (peerHave <= applied_)
        unconfirmed_.clear();
    promised_ = peerHave;
    notProposed_ = std::max(notProposed_, std::max(applied_, peerHave));
    if (peerHave + 1 == applied_) {
        // The host's act was carried out here; its reveal never reached the host.
        if (!lastReveal_ || lastReveal_->seq != peerHave)
            return false;
        send_(*lastReveal_);
    } else if (peerHave == applied_) {
        resendInFlight();
    }
    resendMeeting();
    return true;
}

void DuelLink::forgetGuest() {
    if (seat_ != Seat::Host)
        return;
    cheated_.reset();
    seenProposal_ = 0;
    notProposed_ = applied_;
    peerCommit_.reset();
    lastReveal_.reset();
    // This side's act went out with its secret, which the one gone may tell the next: the act
    // waits for the next guest's commitment and goes out with a fresh secret.
    if (myAct_) {
        wanted_ = myAct_->move;
        myAct_.reset();
    }
    asked_ = peerAsked_ = done_ = peerDone_ = 0;
    at_.reset();
}

void DuelLink::resendInFlight() {
    // Both sides have the same moves: what this side had said of the next one is said again.
    if (myCommit_ && myCommit_->seq == applied_)
        send_(Commit{applied_, commitmentTo(myCommit_->secret)});
    if (myAct_)
        send_(ActMsg{myAct_->seq, myAct_->move, myAct_->secret});
}

void DuelLink::resendMeeting() {
    // What this side said of the last meeting point and has not seen answered: the guest's
    // close of the last one the host answered, its ask the host has not answered; the host's
    // answer the guest has not closed.
    if (seat_ == Seat::Guest) {
        if (done_ > 0 && at_ && at_->k == done_)
            send_(SyncDone{done_});
        if (asked_ > done_ && !(at_ && at_->k == asked_))
            send_(SyncAsk{asked_});
    } else if (at_ && at_->k > peerDone_) {
        send_(*at_);
    }
}

std::optional<DuelLink::Debt> DuelLink::owed() const {
    if (cheated_)
        return std::nullopt;
    if (applied_ < promised_)
        return Debt{Owed::Past, applied_};
    if (myAct_)
        return Debt{Owed::Reveal, myAct_->seq};
    const RulesState& s = table_.rules();
    if (!s.closed && s.screen == Screen::Battle && seatOf(s.turn()) == seat_ &&
        !(peerCommit_ && peerCommit_->seq == applied_))
        return Debt{Owed::Commitment, applied_};
    if (!proposals_.empty())
        return Debt{Owed::Answer, proposals_.front().proposal};
    if (seat_ == Seat::Host && at_ && at_->k > peerDone_)
        return Debt{Owed::Closing, at_->k};
    return std::nullopt;
}

bool DuelLink::busy() const {
    return !proposals_.empty() || wanted_.has_value() || myAct_.has_value();
}

bool DuelLink::meet(std::uint64_t k) {
    if (cheated_ || busy())
        return false;
    if (seat_ == Seat::Guest) {
        if (asked_ < k) {
            asked_ = k;
            send_(SyncAsk{k});
        }
        if (!at_ || at_->k != k || applied_ < at_->seq)
            return false;
        if (done_ < k) {
            done_ = k;
            send_(SyncDone{k});
        }
        return true;
    }
    if (peerAsked_ < k)
        return false;
    if (asked_ < k) {
        asked_ = k;
        at_ = SyncAt{k, applied_};
        send_(*at_);
    }
    return peerDone_ >= k;
}

}  // namespace dolmir::net
