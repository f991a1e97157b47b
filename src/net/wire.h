// wire.h: what two games say to each other over the network, and how it is framed and read.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "game/move.h"
#include "shell/edit_limit.h"

namespace dolmir::net {

// Both games must speak the same: a game of another protocol is refused, never half understood.
inline constexpr int kProtocolVersion = 2;
// A move's text is a name typed in an edit box: at most the box's UTF-16 code units, each of
// them three bytes of UTF-8 at most (a character that takes two units takes four bytes).
inline constexpr std::size_t kMaxTextUnits = kEditMaxLength;
inline constexpr std::size_t kMaxTextBytes = 3 * kMaxTextUnits;
// A move's line: its words and its text, which a control character in it makes up to six
// bytes a unit (`\u0085`) as the line escapes it.
inline constexpr std::size_t kMaxMoveLineBytes = 6 * kMaxTextUnits + 64;
// No message is longer: a peer that sends one is dropped before it is held whole. The longest
// a game makes is a move with the longest line; its other fields take far less than the rest.
inline constexpr std::size_t kMaxMessage = kMaxMoveLineBytes + 1024;
inline constexpr std::uint16_t kDefaultPort = 41900;
// A secret of a roll, and a commitment to one: SHA-256 sizes.
inline constexpr int kSecretSize = 32;

// Why a game ends the connection, told to the other before it closes: a number, so that no text
// of a stranger's is ever shown.
enum class Bye {
    Left = 1,        // the player left the game
    Cheating = 2,    // the other side cheated: a reveal, an act or an order that does not hold
    Mismatch = 3,    // another protocol or other rules
    BadMessage = 4,  // a message that could not be read
    Busy = 5,        // the host plays another game already
    Finished = 6,    // the game is over
};

// The first message each way: who speaks, in what protocol, on which rules, and how much of the
// game it has (on a reconnection, where it left off).
struct Hello {
    int version = kProtocolVersion;
    QByteArray rules;        // a hash of the rules' data
    std::string build;       // the game's version, as letters a stranger's text may hold
    int seat = 0;            // 1: the host, hero 1; 2: the guest, hero 2
    QByteArray game;         // the game under way, or empty for a new one
    std::uint64_t have = 0;  // moves of it applied
};

// The host's move, or one of the guest's it has put in order: the seq-th move of the game.
struct MoveMsg {
    std::uint64_t seq = 0;
    int by = 1;                  // the seat whose player made it
    std::uint64_t proposal = 0;  // for the guest's: the number of its proposal
    Move move;
};

// A move the guest would make, for the host to put in order; `base` is how many moves the
// guest had then.
struct Propose {
    std::uint64_t proposal = 0;
    std::uint64_t base = 0;
    Move move;
};

// The host drops a proposal the game had moved past when it came.
struct Drop {
    std::uint64_t proposal = 0;
};

// Before the seq-th move, a battle act of the other, the side that will not act commits to a
// secret of its own.
struct Commit {
    std::uint64_t seq = 0;
    QByteArray hash;
};

// A battle act, with the acting side's secret.
struct ActMsg {
    std::uint64_t seq = 0;
    Move move;
    QByteArray secret;
};

// The secret committed to for the seq-th move, once the act is known.
struct Reveal {
    std::uint64_t seq = 0;
    QByteArray secret;
};

// A move of the past, with both secrets when it was a battle act: for a game that reconnects.
struct Past {
    std::uint64_t seq = 0;
    int by = 1;
    Move move;
    QByteArray hostSecret, guestSecret;
};

// The k-th meeting point of two scripts: asked by the guest, answered by the host with the
// moves both must have, and closed by the guest once it has them.
struct SyncAsk {
    std::uint64_t k = 0;
};
struct SyncAt {
    std::uint64_t k = 0;
    std::uint64_t seq = 0;
};
struct SyncDone {
    std::uint64_t k = 0;
};

struct Ping {};

struct Goodbye {
    Bye why = Bye::Left;
};

using Message = std::variant<Hello, MoveMsg, Propose, Drop, Commit, ActMsg, Reveal, Past, SyncAsk,
                             SyncAt, SyncDone, Ping, Goodbye>;

// The message as CBOR, without its frame.
QByteArray encode(const Message& m);
// The message the CBOR holds, or nothing, with why in `why`: every field is checked for its
// kind, range and size, and a field or a kind the protocol has not is refused.
std::optional<Message> decode(const QByteArray& cbor, std::string& why);

// A message with its frame: its length in four bytes, most significant first, then its CBOR.
QByteArray frame(const Message& m);

// Cuts a stream of bytes into messages. Once a frame is too long or a message cannot be read,
// the reader stays failed: the connection is to be closed.
class FrameReader {
  public:
    enum class Got { Message, More, Failed };
    void feed(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole message, or More until its bytes have come.
    Got next(Message& out);
    const std::string& why() const { return why_; }
    std::size_t buffered() const { return static_cast<std::size_t>(buffer_.size()); }

  private:
    QByteArray buffer_;
    std::string why_;
};

// A name of the message's kind, for what the record and the status line say.
const char* kindName(const Message& m);

}  // namespace dolmir::net
