// wire_limits_test.cpp: the longest names an edit box holds go through whole and one unit more
// does not; integers CBOR holds but a 64-bit integer does not are refused in every field.
#include <gtest/gtest.h>

#include <QCborMap>
#include <QCborValue>
#include <QtEndian>
#include <optional>
#include <string>
#include <vector>

#include "net/wire.h"
#include "shell/edit_limit.h"

namespace dolmir::net {
namespace {

// A text of `count` times `letter`, then `tail`.
std::string times(const char* letter, std::size_t count, const std::string& tail = {}) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += letter;
    return s + tail;
}

struct Name {
    const char* name;
    std::string text;  // exactly as many UTF-16 units as the box holds
};

// Names of the box's length in scripts of two, three and four bytes a character.
std::vector<Name> longestNames() {
    return {
        {"Cyrillic", times("ж", kEditMaxLength)},
        {"letters of three bytes", times("€", kEditMaxLength)},
        // Each takes two units: a letter of one unit makes the count odd.
        {"astral-plane letters", times("𝔇", kEditMaxLength / 2, "a")},
    };
}

std::optional<Message> roundTrip(const Message& m) {
    FrameReader r;
    r.feed(frame(m));
    Message out;
    if (r.next(out) != FrameReader::Got::Message)
        return std::nullopt;
    return out;
}

TEST(WireLimits, TheLongestNameOfAnyScriptGoesThroughAndOneUnitMoreDoesNot) {
    for (const Name& n : longestNames()) {
        SCOPED_TRACE(n.name);
        const Propose longest{1, 0, Move{Act::Name, Hero::two(), 0, n.text}};
        const auto got = roundTrip(longest);
        ASSERT_TRUE(got);
        EXPECT_EQ(std::get<Propose>(*got).move.text, n.text);

        const Propose over{1, 0, Move{Act::Name, Hero::two(), 0, n.text + "a"}};
        EXPECT_FALSE(roundTrip(over));
    }
}

TEST(WireLimits, TheLongestMessageAGameCanMakeFitsAFrame) {
    const QByteArray secret(kSecretSize, '\xff');
    const std::uint64_t most = std::uint64_t{1} << 48;
    // The longest line: a nickname of characters its line escapes, each as `\u0085`.
    const Move move{Act::Name, Hero::two(), 0, times("\u0085", kEditMaxLength)};
    const Message largest[] = {
        Past{most, 2, move, secret, secret},
        MoveMsg{most, 2, most, move},
        Propose{most, most, move},
        ActMsg{most, move, secret},
    };
    for (const Message& m : largest) {
        SCOPED_TRACE(kindName(m));
        EXPECT_LE(static_cast<std::size_t>(encode(m).size()), kMaxMessage);
        EXPECT_TRUE(roundTrip(m));
    }
}

// A number no message may hold: each is nine bytes of CBOR, as the marker it replaces.
constexpr qint64 kMarker = 0x0123'4567'89ab'cdef;

QByteArray withInteger(const QByteArray& cbor, const QByteArray& raw) {
    QByteArray marker(9, '\x1b');
    qToBigEndian(static_cast<quint64>(kMarker), marker.data() + 1);
    QByteArray out = cbor;
    const qsizetype at = out.indexOf(marker);
    EXPECT_GE(at, 0);
    EXPECT_EQ(out.indexOf(marker, at + 1), -1);
    return out.replace(at, marker.size(), raw);
}

QByteArray rawInteger(char head, quint64 argument) {
    QByteArray raw(9, head);
    qToBigEndian(argument, raw.data() + 1);
    return raw;
}

TEST(WireLimits, IntegersNoSixtyFourBitNumberHoldsAreRefusedInEveryNumericField) {
    struct Edge {
        const char* name;
        QByteArray raw;
    };
    // Major type 0 is the argument itself, major type 1 is -1 minus it.
    const Edge edges[] = {
        {"-2^64", rawInteger('\x3b', ~quint64{0})},
        {"-2^63-1", rawInteger('\x3b', quint64{1} << 63)},
        {"-2^63", rawInteger('\x3b', (quint64{1} << 63) - 1)},
        {"2^63", rawInteger('\x1b', quint64{1} << 63)},
        {"2^64-1", rawInteger('\x1b', ~quint64{0})},
    };
    const QByteArray secret(kSecretSize, 's');
    const Move move{Act::Name, Hero::two(), 5, "ab"};
    const Message kinds[] = {
        Hello{1, secret, "1.0", 2, QByteArray(16, 'g'), 3},
        MoveMsg{1, 2, 3, move},
        Propose{1, 2, move},
        Drop{1},
        Commit{1, secret},
        ActMsg{1, move, secret},
        Reveal{1, secret},
        Past{1, 2, move, secret, secret},
        SyncAsk{1},
        SyncAt{1, 2},
        SyncDone{1},
        Ping{},
        Goodbye{Bye::Busy},
    };
    int fields = 0;
    for (const Message& kind : kinds) {
        const QCborMap map = QCborValue::fromCbor(encode(kind)).toMap();
        // Every integer of the message, the move's among them, one at a time.
        for (const bool inMove : {false, true}) {
            const QCborMap at = inMove ? map.value(QLatin1String("move")).toMap() : map;
            for (auto it = at.begin(); it != at.end(); ++it) {
                if (!it.value().isInteger())
                    continue;
                ++fields;
                QCborMap changed = at;
                changed[it.key()] = kMarker;
                QCborMap whole = map;
                if (inMove)
                    whole[QLatin1String("move")] = changed;
                else
                    whole = changed;
                const QByteArray cbor = whole.toCborValue().toCbor();
                for (const Edge& e : edges) {
                    SCOPED_TRACE(std::string(kindName(kind)) + (inMove ? " move." : " ") +
                                 it.key().toString().toStdString() + " = " + e.name);
                    std::string why;
                    EXPECT_FALSE(decode(withInteger(cbor, e.raw), why));
                }
            }
        }
    }
    // k in each, then Hello's version, seat, have; the counts. A move is a line, not numbers.
    EXPECT_GE(fields, 32);
}

}  // namespace
}  // namespace dolmir::net
