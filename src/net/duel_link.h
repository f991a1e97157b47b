// duel_link.h: one game played by two machines: the order of the moves, the battle's fair
// rolls and the checks of everything the other side says, with no socket below it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"
#include "game/rules_state.h"
#include "moves/seats.h"
#include "net/wire.h"

namespace dolmir::net {

// The game this machine shows: where agreed moves are carried out.
class Table {
  public:
    virtual ~Table() = default;
    virtual const GameState& rules() const = 0;
    // A move both games carry out, made by `by`'s player, drawing its rolls from `rolls`.
    virtual void carryOut(const Move& m, Seat by, RollSource& rolls) = 0;
    // A move of this side's player was dropped: the window is drawn again from the state.
    virtual void dropped() {}
};

// The host puts every move in order. Its own moves go at once; the guest's are proposed and
// carried out, on both machines, in the order the host gives them. A battle act is carried out
// once the other side, which committed to a secret before the act, has revealed it: the act's
// rolls are drawn from both secrets. Whatever the other side says is checked against the rules
// and the order before it is used; a fault ends the game for cheating.
class DuelLink {
  public:
    using Send = std::function<void(const Message&)>;
    // No game has more moves: a count beyond it, said on a reconnection, is not waited for.
    static constexpr std::uint64_t kMostMoves = 1'000'000;
    DuelLink(Seat seat, Table& table, Send send);

    Seat seat() const { return seat_; }
    // How many moves of the game both have agreed on and this side has carried out.
    std::uint64_t applied() const { return applied_; }

    // What became of a move of this side's player.
    enum class Offer {
        Taken,    // sent: it is carried out once the other side has its part
        Local,    // not the game's: this window's own (its close, Esc)
        Refused,  // not this side's to make now, or not on offer
    };
    Offer offer(const Move& m);

    // A message of the other side. After a fault, cheated() says why and nothing more is read.
    void receive(const Message& m);
    const std::optional<std::string>& cheated() const { return cheated_; }
    // The count of moves after which the two games held different states, once a check of the
    // other side's has told so: the game cannot go on.
    const std::optional<std::uint64_t>& outOfStep() const { return outOfStep_; }

    // Checks of each side's state kept to compare, the newest: the other side is never further
    // ahead or behind than the moves on their way.
    static constexpr std::uint64_t kChecksKept = 64;

    // The connection has come back: `peerHave` is how many moves the other side has; what each
    // lacks is sent again. False when the other side's count cannot be this game's.
    bool rejoined(std::uint64_t peerHave);

    // The guest, made anew after its game was killed, comes back to it with the `movesPlayed`
    // its record kept, and nothing else of what it had said: the host's past moves of its own
    // are taken as the rules admit them, once, up to the host's count at the next rejoin. Its
    // proposals are numbered from `proposalsFrom` on, above any its last run used.
    void resume(std::uint64_t movesPlayed, std::uint64_t proposalsFrom);

    // A move or a battle act of this side's player waits for the other side.
    bool busy() const;

    // The host: the guest that is gone never played, and may have been a stranger; nothing it
    // said holds for the next guest, which is told the game from its start.
    void forgetGuest();

    // The k-th meeting point of the two sides (k from 1): call until it says true.
    bool meet(std::uint64_t k);

    // What the other side owes this side for the game to go on, which an honest side says
    // at once: one that keeps it back stalls the game.
    enum class Owed {
        Past,        // the guest: the past moves the host said it has
        Reveal,      // the secret for this side's act
        Commitment,  // a commitment to the act this side is to make
        Answer,      // the guest: the host's word on its oldest proposal
        Closing,     // the host: the guest's close of a meeting point it answered
    };
    struct Debt {
        Owed what;
        std::uint64_t at;  // the move, proposal or meeting it is for
        bool operator==(const Debt&) const = default;
    };
    std::optional<Debt> owed() const;
    bool owing() const { return owed().has_value(); }
    // How many times the connection has come back: each time the other side may say again
    // what it owes.
    std::uint64_t rejoins() const { return rejoins_; }

  private:
    struct Logged {
        Move move;
        Seat by;
        QByteArray hostSecret, guestSecret;  // a battle act's
    };
    struct Secret {
        std::uint64_t seq;
        QByteArray secret;
    };
    struct Commitment {
        std::uint64_t seq;
        QByteArray hash;
        std::uint64_t rejoins;  // the connection it came on
    };
    struct SentAct {
        std::uint64_t seq;
        Move move;
        QByteArray secret;
    };

    void cheat(std::string why);
    // Carries the agreed seq-th move out and logs it, then commits to the next battle act if
    // it is the other side's.
    void agree(const Move& m, Seat by, const QByteArray& hostSecret, const QByteArray& guestSecret);
    void commitIfDue();
    void resendInFlight();
    void resendMeeting();
    void actIfDue();
    bool fitsNow(const Move& m, Seat by) const;

    void onMove(const MoveMsg& m);
    void onPropose(const Propose& m);
    void onDrop(const Drop& m);
    void onCommit(const Commit& m);
    void onAct(const ActMsg& m);
    void onReveal(const Reveal& m);
    void onPast(const Past& m);
    void onSyncAsk(const SyncAsk& m);
    void onSyncAt(const SyncAt& m);
    void onSyncDone(const SyncDone& m);
    void onCheck(const Check& m);
    void compare(std::uint64_t seq, const QByteArray& theirs);

    Seat seat_;
    Table& table_;
    Send send_;
    std::uint64_t applied_ = 0;
    std::vector<Logged> log_;
    std::optional<std::string> cheated_;
    std::optional<std::uint64_t> outOfStep_;
    // This side's checks of its last moves, and the other side's of moves this side has not
    // carried out yet, by the count of moves they follow.
    std::map<std::uint64_t, QByteArray> ownChecks_, peerChecks_;

    // The guest's proposals not yet put in order, oldest first, and the last one's number.
    std::deque<Propose> proposals_;
    std::uint64_t lastProposal_ = 0;
    // Proposals sent before the connection dropped: the host may have put them in order.
    std::deque<Propose> unconfirmed_;
    // The host: the last proposal it has seen.
    std::uint64_t seenProposal_ = 0;
    // The moves up to the last one that changed the game the guest proposes on (a battle act,
    // another screen), or up to a reconnection, after which the guest has forgotten its
    // proposals: one made before it is stale.
    std::uint64_t notProposed_ = 0;
    // The guest: the host's count of moves at the last reconnection, and how many times the
    // connection has come back.
    std::uint64_t promised_ = 0;
    std::uint64_t rejoins_ = 0;
    // The guest, resumed: what it had proposed, committed to and revealed is gone with its
    // last run, until the host's past moves have caught it up.
    bool forgot_ = false;

    std::optional<Secret> myCommit_;        // for the other side's act
    std::optional<Commitment> peerCommit_;  // the other side's, for this side's act
    std::optional<Move> wanted_;            // this side's battle act, waiting for a commitment
    std::optional<SentAct> myAct_;          // sent, waiting for the reveal
    std::optional<Reveal> lastReveal_;      // of the other side's last act

    // Meeting points: the guest asks, the host answers with the count of moves, the guest
    // closes it once it has them. at_ is the last answer, the one the host sent or the guest
    // heard.
    std::uint64_t asked_ = 0, peerAsked_ = 0;
    std::optional<SyncAt> at_;
    std::uint64_t done_ = 0, peerDone_ = 0;
};

}  // namespace dolmir::net
