// wire.cpp: the messages as CBOR maps of named fields, each read back only as its kind allows.
#include "net/wire.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>
#include <set>

#include "match/move_codec.h"

namespace dolmir::net {

namespace {

// Above this, a count of moves or a number of a proposal or a meeting is no game's.
constexpr std::int64_t kMaxCount = std::int64_t{1} << 48;
// Counts both UTF-16 units and UTF-8 bytes, as decode() gives it for both limits: 32 ASCII letters
// pass, 33 are refused. encode() does not check it, so this side's own build must keep within it.
constexpr qsizetype kMaxBuild = 32;

// Inherits the call operator of every lambda given, so std::visit picks one by the type the
// message holds. A type added to Message without its own lambda in encode() does not compile.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// A move goes as the line a record writes of it: a renamed control or a reordered act cannot
// read as another move on the other side, where the rules' hash tells both apart.
QCborValue moveLineOf(const Move& m) {
    // A move that moveLine() has no line for goes out as an empty text; nothing tells the sender.
    return QString::fromStdString(moveLine(m).value_or(""));
}

// Reads one message's fields, each once, checked as it is read; the first fault is kept.
class Fields {
  public:
    explicit Fields(const QCborMap& map) : map_(map) {}

    // An empty why_ is what marks a reading without fault, so fail() must be given some text.
    bool fine() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // A whole number from 0 to kMaxCount, both ends allowed. On a fault it gives 0 and lets
    // decode() read on, as the fault is kept and the message refused at the end. A missing field
    // fails here too, being no integer.
    std::int64_t count(const char* key) {
        const QCborValue v = take(key);
        if (!v.isInteger() || v.toInteger() < 0 || v.toInteger() > kMaxCount) {
            fail(std::string("a bad number in ") + key);
            return 0;
        }
        return v.toInteger();
    }
    // Both bounds are allowed. A fault gives `low`, so what the caller casts or stores is in range
    // even then: a seat of 7 reads as 1 until the message is refused.
    int small(const char* key, int low, int high) {
        const QCborValue v = take(key);
        if (!v.isInteger() || v.toInteger() < low || v.toInteger() > high) {
            fail(std::string("a bad number in ") + key);
            return low;
        }
        return static_cast<int>(v.toInteger());
    }
    // Equal bounds ask for an exact size, as for a secret; a `low` of 0 lets the field be empty,
    // but it must still be there.
    QByteArray bytes(const char* key, qsizetype low, qsizetype high) {
        const QCborValue v = take(key);
        if (!v.isByteArray() || v.toByteArray().size() < low || v.toByteArray().size() > high) {
            fail(std::string("bad bytes in ") + key);
            return {};
        }
        return v.toByteArray();
    }
    // A text of at most `units` UTF-16 code units and `high` bytes of UTF-8.
    std::string text(const char* key, qsizetype units, qsizetype high, bool optional) {
        // An absent optional field is not counted as taken, or end() would find more names taken
        // than the map has fields.
        if (optional && !map_.contains(QLatin1String(key)))
            return {};
        const QCborValue v = take(key);
        if (!v.isString()) {
            fail(std::string("no text in ") + key);
            return {};
        }
        const QString text = v.toString();
        // The two sizes differ outside ASCII: `é` is one unit and two bytes, an emoji beyond the
        // basic plane two units and four bytes. Each limit is therefore checked on its own form.
        const QByteArray utf8 = text.toUtf8();
        if (text.size() > units || utf8.size() > high) {
            fail(std::string("too long a text in ") + key);
            return {};
        }
        return utf8.toStdString();
    }
    // Reads the line as text first, then as a move, then checks the name inside it. An empty Move
    // comes back on a fault.
    Move move(const char* key) {
        const std::string line = text(key, static_cast<qsizetype>(kMaxMoveLineBytes),
                                      static_cast<qsizetype>(kMaxMoveLineBytes), false);
        // This sees a fault in any field read before, not only in this one: no line is parsed for
        // a message already refused.
        if (!fine())
            return {};
        const std::optional<Move> m = readMoveLine(line);
        if (!m) {
            fail(std::string("no move in ") + key);
            return {};
        }
        // A nickname is what a box holds: no more of it than the box takes.
        const QString name = QString::fromStdString(m->text);
        // The line's limit leaves room for escapes of six bytes a unit, so a line of plain letters
        // could carry a name far longer than the box allows. Only the name read out of it shows
        // its true length.
        if (name.size() > static_cast<qsizetype>(kMaxTextUnits) || m->text.size() > kMaxTextBytes) {
            fail(std::string("too long a text in ") + key);
            return {};
        }
        return *m;
    }
    // Every field of the map has been read: a field the protocol has not is a fault.
    void end() {
        // With no fault so far, each name taken was found in the map, so a different size means
        // fields nobody asked for. A ping with one extra field has a size of 2 against one name
        // taken, `k`.
        if (fine() && static_cast<std::size_t>(map_.size()) != taken_.size())
            fail("a field the protocol has not");
    }
    void fail(std::string why) {
        if (why_.empty())
            why_ = std::move(why);
    }

  private:
    QCborValue take(const char* key) {
        // Counts what decode() asks for, not what the peer sent: a case that reads the same key
        // twice fails here, and the count in end() stays one for each field.
        if (!taken_.insert(key).second) {
            fail(std::string("a field twice: ") + key);
            return {};
        }
        // A key the map lacks gives an undefined value, which is no integer, byte array or string,
        // so each reader above refuses it by its type check.
        return map_.value(QLatin1String(key));
    }

    const QCborMap map_;
    std::set<std::string> taken_;
    std::string why_;
};

// Letters a stranger's version may show: anything else becomes "?".
std::string plainBuild(const std::string& build) {
    std::string out;
    for (char c : build) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '+' || c == '~';
        out += plain ? c : '?';
    }
    return out;
}

// QCborValue takes a negative integer below -2^63 for another number (-2^64 for 0) and an
// unsigned one above 2^63 - 1 for a float: an integer a 64-bit signed number cannot hold
// exactly, anywhere in the value, is a fault before any field is read.
bool integersExact(QCborStreamReader& r) {
    // Walks every element, keys and values alike, and calls itself for what a container holds. The
    // loop ends at the end of the current container or at an error, which the last line tells
    // apart.
    while (r.lastError() == QCborError::NoError && r.hasNext()) {
        if (r.isUnsignedInteger()) {
            if (r.toUnsignedInteger() > static_cast<quint64>(INT64_MAX))
                return false;
        } else if (r.isNegativeInteger()) {
            // Its magnitude: -1 is 1, and -2^64 is 0.
            const auto magnitude = static_cast<quint64>(r.toNegativeInteger());
            // 2^63 itself passes, since -2^63 is the least a signed 64-bit number holds; 2^63 + 1
            // does not.
            if (magnitude == 0 || magnitude > quint64{1} << 63)
                return false;
        } else if (r.isContainer()) {
            if (!r.enterContainer() || !integersExact(r))
                return false;
            // Leaving already moves the reader past the container, so next() must not follow: it
            // would skip the element after it unchecked.
            r.leaveContainer();
            continue;
        }
        r.next();
    }
    return r.lastError() == QCborError::NoError;
}

// These numbers go over the wire, so one put in the middle would change the meaning of all after
// it for a peer with the old ones. decode() takes kHello to kGoodbye as its range: a kind added
// after kGoodbye needs that bound moved too.
enum Kind : int {
    kHello = 1,
    kMove,
    kPropose,
    kDrop,
    kCommit,
    kAct,
    kReveal,
    kPast,
    kSyncAsk,
    kSyncAt,
    kSyncDone,
    kPing,
    kGoodbye
};

}  // namespace

// Puts the kind under `k` and each field under its name. The names here must match those decode()
// reads, since a missing or an extra one has the whole message refused there. Sizes and ranges are
// not checked on this side.
QByteArray encode(const Message& message) {
    QCborMap out;
    const auto put = [&out](const char* key, const QCborValue& v) { out[QLatin1String(key)] = v; };
    // CBOR values here are built from signed 64-bit integers, hence the cast; the reader takes no
    // count above kMaxCount, far below where the sign would turn.
    const auto count = [](std::uint64_t n) { return QCborValue(static_cast<qint64>(n)); };
    std::visit(Overload{
                   [&](const Hello& m) {
                       put("k", kHello);
                       put("version", m.version);
                       put("rules", m.rules);
                       put("build", QString::fromStdString(m.build));
                       put("seat", m.seat);
                       put("game", m.game);
                       put("have", count(m.have));
                   },
                   [&](const MoveMsg& m) {
                       put("k", kMove);
                       put("seq", count(m.seq));
                       put("by", m.by);
                       put("proposal", count(m.proposal));
                       put("move", moveLineOf(m.move));
                   },
                   [&](const Propose& m) {
                       put("k", kPropose);
                       put("proposal", count(m.proposal));
                       put("base", count(m.base));
                       put("move", moveLineOf(m.move));
                   },
                   [&](const Drop& m) {
                       put("k", kDrop);
                       put("proposal", count(m.proposal));
                   },
                   [&](const Commit& m) {
                       put("k", kCommit);
                       put("seq", count(m.seq));
                       put("hash", m.hash);
                   },
                   [&](const ActMsg& m) {
                       put("k", kAct);
                       put("seq", count(m.seq));
                       put("move", moveLineOf(m.move));
                       put("secret", m.secret);
                   },
                   [&](const Reveal& m) {
                       put("k", kReveal);
                       put("seq", count(m.seq));
                       put("secret", m.secret);
                   },
                   [&](const Past& m) {
                       put("k", kPast);
                       put("seq", count(m.seq));
                       put("by", m.by);
                       put("move", moveLineOf(m.move));
                       put("host", m.hostSecret);
                       put("guest", m.guestSecret);
                   },
                   [&](const SyncAsk& m) {
                       put("k", kSyncAsk);
                       // The meeting's number is `k` in the struct but `n` on the wire, where `k`
                       // already names the kind.
                       put("n", count(m.k));
                   },
                   [&](const SyncAt& m) {
                       put("k", kSyncAt);
                       put("n", count(m.k));
                       put("seq", count(m.seq));
                   },
                   [&](const SyncDone& m) {
                       put("k", kSyncDone);
                       put("n", count(m.k));
                   },
                   [&](const Ping&) { put("k", kPing); },
                   [&](const Goodbye& m) {
                       put("k", kGoodbye);
                       put("why", static_cast<int>(m.why));
                   },
               },
               message);
    return out.toCborValue().toCbor();
}

// Checks the whole before its parts: well-formed CBOR, nothing after it, integers that fit, a map,
// a known kind, then the fields. `why` is set on each refusal, and FrameReader relies on it not
// being empty.
std::optional<Message> decode(const QByteArray& cbor, std::string& why) {
    QCborStreamReader reader(cbor);
    const QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError) {
        why = "not CBOR";
        return std::nullopt;
    }
    // One value and nothing after it.
    if (reader.currentOffset() != cbor.size()) {
        why = "bytes after the message";
        return std::nullopt;
    }
    // A second reader from the first byte, as the first one has been read to its end.
    QCborStreamReader scan(cbor);
    if (!integersExact(scan)) {
        why = "a number no 64-bit integer holds";
        return std::nullopt;
    }
    if (!value.isMap()) {
        why = "not a map";
        return std::nullopt;
    }
    const QCborMap map = value.toMap();
    Fields f(map);
    // The kind is read first, for it decides which other fields are asked for. Once it passes, it
    // is one of the cases below, so the switch needs no default.
    const int kind = f.small("k", kHello, kGoodbye);
    if (!f.fine()) {
        why = "a kind the protocol has not";
        return std::nullopt;
    }
    const auto seat = [&f](const char* key) { return f.small(key, 1, 2); };
    const auto secret = [&f](const char* key) { return f.bytes(key, kSecretSize, kSecretSize); };
    Message out;
    switch (kind) {
        case kHello: {
            Hello m;
            m.version = f.small("version", 0, 1'000'000);
            m.rules = f.bytes("rules", kSecretSize, kSecretSize);
            m.build = plainBuild(f.text("build", kMaxBuild, kMaxBuild, false));
            m.seat = seat("seat");
            m.game = f.bytes("game", 0, 16);
            m.have = static_cast<std::uint64_t>(f.count("have"));
            out = m;
            break;
        }
        case kMove: {
            MoveMsg m;
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            m.by = seat("by");
            m.proposal = static_cast<std::uint64_t>(f.count("proposal"));
            m.move = f.move("move");
            out = m;
            break;
        }
        case kPropose: {
            Propose m;
            m.proposal = static_cast<std::uint64_t>(f.count("proposal"));
            m.base = static_cast<std::uint64_t>(f.count("base"));
            m.move = f.move("move");
            out = m;
            break;
        }
        case kDrop:
            out = Drop{static_cast<std::uint64_t>(f.count("proposal"))};
            break;
        case kCommit: {
            Commit m;
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            // The commitment is a SHA-256 hash, of the same 32 bytes as a secret, so the same
            // reader serves.
            m.hash = secret("hash");
            out = m;
            break;
        }
        case kAct: {
            ActMsg m;
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            m.move = f.move("move");
            m.secret = secret("secret");
            out = m;
            break;
        }
        case kReveal: {
            Reveal m;
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            m.secret = secret("secret");
            out = m;
            break;
        }
        case kPast: {
            Past m;
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            m.by = seat("by");
            m.move = f.move("move");
            // A move that drew no roll has no secrets.
            m.hostSecret = f.bytes("host", 0, kSecretSize);
            m.guestSecret = f.bytes("guest", 0, kSecretSize);
            // Both empty or both of 32 bytes: 32 with 0 fails the first test, 16 with 16 the
            // second.
            if (m.hostSecret.size() != m.guestSecret.size() ||
                (!m.hostSecret.isEmpty() && m.hostSecret.size() != kSecretSize))
                f.fail("bad secrets");
            out = m;
            break;
        }
        case kSyncAsk:
            out = SyncAsk{static_cast<std::uint64_t>(f.count("n"))};
            break;
        case kSyncAt: {
            SyncAt m;
            m.k = static_cast<std::uint64_t>(f.count("n"));
            m.seq = static_cast<std::uint64_t>(f.count("seq"));
            out = m;
            break;
        }
        case kSyncDone:
            out = SyncDone{static_cast<std::uint64_t>(f.count("n"))};
            break;
        case kPing:
            out = Ping{};
            break;
        case kGoodbye:
            // Bye::Finished is the upper bound, so a reason added after it is refused until this
            // is changed as well.
            out = Goodbye{static_cast<Bye>(f.small("why", 1, static_cast<int>(Bye::Finished)))};
            break;
    }
    // Must come after the last field is read: any earlier, fields still to be read would count as
    // unknown ones.
    f.end();
    if (!f.fine()) {
        why = f.why();
        return std::nullopt;
    }
    return out;
}

QByteArray frame(const Message& m) {
    const QByteArray body = encode(m);
    // The length counts the body alone, not these four bytes: a body of 300 bytes starts with 00
    // 00 01 2C.
    QByteArray out(4, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), out.data());
    return out + body;
}

// Gives one message a call, though one feed() may bring several, so the caller goes on until More.
// `out` is written only when a message is returned.
FrameReader::Got FrameReader::next(Message& out) {
    if (!why_.empty())
        return Got::Failed;
    if (buffer_.size() < 4)
        return Got::More;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // Judged from the four bytes alone, before waiting for the body, so a huge length never makes
    // the buffer grow to meet it. Zero is refused because even the smallest CBOR value takes a
    // byte.
    if (length == 0 || length > kMaxMessage) {
        why_ = "a message of " + std::to_string(length) + " bytes";
        return Got::Failed;
    }
    // With a length of 10, 13 bytes buffered are too few and 14 are enough. Nothing is taken out
    // until then, so the length is simply read again next time.
    if (static_cast<quint64>(buffer_.size()) < 4 + quint64{length})
        return Got::More;
    const QByteArray body = buffer_.mid(4, length);
    // Only this frame goes; the start of the next one may already follow it and stays.
    buffer_.remove(0, 4 + static_cast<qsizetype>(length));
    std::string why;
    auto message = decode(body, why);
    if (!message) {
        // A text here is what keeps the reader failed on every later call.
        why_ = why;
        return Got::Failed;
    }
    out = std::move(*message);
    return Got::Message;
}

const char* kindName(const Message& m) {
    static const char* const names[] = {"hello",     "move",   "propose", "drop",     "commit",
                                        "act",       "reveal", "past",    "sync-ask", "sync-at",
                                        "sync-done", "ping",   "goodbye"};
    // Goes by the place of the type in Message, counted from 0, so the names must stand in the
    // variant's order. Kind counts from 1: a ping is 11 here and 12 on the wire.
    return names[m.index()];
}

}  // namespace dolmir::net
