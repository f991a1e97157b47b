// wire_test.cpp: every kind of message read back as it was sent, whole or cut in any way, and
// every malformed frame refused for good.
#include "net/wire.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QtEndian>
#include <functional>
#include <string>
#include <vector>

namespace dolmir::net {
namespace {

QByteArray bytes(int n, char c) {
    return QByteArray(n, c);
}

// One of each kind, with fields away from their defaults, texts of every sort among them.
std::vector<Message> everyKind() {
    // The two secrets differ in kind: 'a' is plain text, while 0xFF can't occur in valid UTF-8, so
    // a secret handled as text instead of raw bytes would not come back the same.
    const QByteArray a = bytes(kSecretSize, 'a'), b = bytes(kSecretSize, '\xff');
    return {
        Hello{1, a, "1.02-rc+1~x", 2, bytes(16, '\x01'), 123456789012ull},
        Hello{1, b, "", 1, {}, 0},
        MoveMsg{7, 2, 3, Move{Act::Name, Hero::two(), 0, "Ёжик <b>\n\x01"}},
        MoveMsg{0, 1, 0, Move{Act::Gold, Hero::one(), 500, {}}},
        Propose{9, 8, Move{Act::Train, Hero::two(), 2, {}}},
        Propose{1, 0, Move{Act::Name, Hero::two(), 0, std::string(32767, 'W')}},
        Drop{4},
        Commit{12, a},
        ActMsg{13, Move{Act::ArtSlot, Hero::two(), 6, {}}, b},
        ActMsg{14, Move{Act::Melee, Hero::one(), 4, {}}, a},
        Propose{2, 1, Move{Act::ChooseClass, Hero::two(), 99, {}}},
        Reveal{13, a},
        Past{5, 2, Move{Act::ClassSpell, Hero::two(), 2, {}}, a, b},
        Past{2, 1, Move{Act::SaveNames, Hero::one(), 0, {}}, {}, {}},
        SyncAsk{1},
        SyncAt{1, 40},
        SyncDone{(std::uint64_t{1} << 48)},
        Ping{},
        Goodbye{Bye::Finished},
        Goodbye{Bye::Left},
    };
}

// Two messages are the same when their encodings are: the encoding writes every field.
void expectSame(const Message& got, const Message& sent) {
    // The kind is compared apart from the bytes, so a message read as another kind shows up as
    // such and not only as two differing encodings.
    EXPECT_EQ(got.index(), sent.index());
    EXPECT_EQ(encode(got), encode(sent)) << kindName(sent);
}

// Drains the reader: calls next() until it stops giving messages. More is the normal end and means
// the fed bytes are used up or a frame is still incomplete. Failed ends the loop too, but marks
// the test as failed with the reader's reason; the messages read before it are still returned.
std::vector<Message> readAll(FrameReader& r) {
    std::vector<Message> out;
    Message m;
    for (;;) {
        const auto got = r.next(m);
        if (got != FrameReader::Got::Message) {
            EXPECT_EQ(got, FrameReader::Got::More) << r.why();
            return out;
        }
        // Copied, not moved, because the same m is handed to next() again on the following round.
        out.push_back(m);
    }
}

// The same frames go through three readers, cut differently: one frame a feed, one byte a feed,
// and all in a single feed. The three lists must each match what was sent, in number, order and
// content.
TEST(Wire, EveryKindReadsBackWholeByteByByteAndManyInOneFeed) {
    const std::vector<Message> sent = everyKind();
    QByteArray stream;
    for (const Message& m : sent) stream += frame(m);

    FrameReader whole;
    std::vector<Message> got;
    for (const Message& m : sent) {
        whole.feed(frame(m));
        // The vector returned by readAll() lives until the loop ends, so its messages can be moved
        // out.
        for (Message& g : readAll(whole)) got.push_back(std::move(g));
    }
    FrameReader oneByOne;
    std::vector<Message> got1;
    // Here even the four-byte length arrives in pieces. The reader is asked after each byte, so it
    // must answer More, without losing its place, until a frame's last byte is in.
    for (char c : stream) {
        oneByOne.feed(QByteArray(1, c));
        for (Message& g : readAll(oneByOne)) got1.push_back(std::move(g));
    }
    FrameReader together;
    together.feed(stream);
    std::vector<Message> got2 = readAll(together);

    // Pointers keep the three lists from being copied into the initializer list.
    for (const std::vector<Message>* read : {&got, &got1, &got2}) {
        // Must be an ASSERT: with fewer messages read than sent, the indexing below would run past
        // the end.
        ASSERT_EQ(read->size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) expectSame((*read)[i], sent[i]);
    }
    // No byte may be left over once the last frame has been taken out.
    EXPECT_EQ(together.buffered(), 0u);
}

// Odd characters in a build don't get the frame refused; each is replaced by one '?', so the
// length stays. Of the nine characters sent, the line feed, '<', '>', the escape and '[' are
// replaced, while "1.0" and "b" remain.
TEST(Wire, AHelloOfAStrangersBuildKeepsOnlyPlainLetters) {
    FrameReader r;
    r.feed(frame(Hello{1, bytes(kSecretSize, 'r'), "1.0\n<b>\x1b[", 2, {}, 0}));
    Message m;
    ASSERT_EQ(r.next(m), FrameReader::Got::Message) << r.why();
    EXPECT_EQ(std::get<Hello>(m).build, "1.0??b???");
}

// A frame with this CBOR as its body.
QByteArray framed(const QByteArray& body) {
    // The length is four bytes, most significant first, and counts the body alone: a body of 3
    // bytes gets 00 00 00 03 in front.
    QByteArray out(4, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), out.data());
    return out + body;
}
QCborMap moveMapOf(int act, int hero, int n) {
    QCborMap m;
    m[QLatin1String("act")] = act;
    m[QLatin1String("hero")] = hero;
    m[QLatin1String("n")] = n;
    return m;
}
// A proper message's map, changed by `edit`.
QByteArray edited(const Message& m, const std::function<void(QCborMap&)>& edit) {
    // The encoded message is decoded to a map, changed and encoded again. The length is taken
    // after the edit, so the frame itself is sound and the edit is the only thing to refuse.
    QCborMap map = QCborValue::fromCbor(encode(m)).toMap();
    edit(map);
    return framed(map.toCborValue().toCbor());
}
QLatin1String key(const char* k) {
    // The map's subscript inserts a key it lacks and replaces the value of one it has, so the same
    // form serves both to add "extra" and to overwrite "seq".
    return QLatin1String(k);
}

TEST(Wire, MalformedFramesAreRefusedAndTheReaderStaysFailed) {
    const QByteArray secret = bytes(kSecretSize, 's');
    // Proper messages from which many of the rows below start, each spoiled in one respect.
    const Commit commit{3, secret};
    const ActMsg act{3, Move{Act::Melee, Hero::one(), 0, {}}, secret};
    const Hello hello{1, secret, "1.02", 2, {}, 0};
    struct Case {
        const char* name;
        QByteArray frame;
    };
    QByteArray huge(4, '\0');
    // One over the limit, the nearest length that must be refused; the last test feeds a length of
    // exactly kMaxMessage, which must not be.
    qToBigEndian(static_cast<quint32>(kMaxMessage + 1), huge.data());
    const Case cases[] = {
        // Refused from its length alone: the bytes over the limit never come.
        {"a frame over the limit", huge},
        {"a frame of 4 GiB", QByteArray("\xff\xff\xff\xff", 4)},
        {"a frame of no bytes", QByteArray(4, '\0')},
        {"bytes that are not CBOR", framed("\xff\xfe\x00garbage")},
        {"a cut-off CBOR value", framed(encode(commit).chopped(3))},
        {"an array, not a map", framed(QCborValue(QCborArray{1, 2}).toCbor())},
        {"a number, not a map", framed(QCborValue(1).toCbor())},
        {"an unknown kind", edited(Ping{}, [](QCborMap& m) { m[key("k")] = 99; })},
        {"a kind of no number", edited(Ping{}, [](QCborMap& m) { m[key("k")] = "ping"; })},
        {"no kind", framed(QCborMap{}.toCborValue().toCbor())},
        {"a missing field", edited(commit, [](QCborMap& m) { m.remove(key("hash")); })},
        {"an extra field", edited(commit, [](QCborMap& m) { m[key("extra")] = 1; })},
        {"a field of the wrong type", edited(commit, [](QCborMap& m) { m[key("seq")] = "3"; })},
        {"a number as a float", edited(commit, [](QCborMap& m) { m[key("seq")] = 3.0; })},
        {"a move that is a number", edited(act, [](QCborMap& m) { m[key("move")] = 5; })},
        {"a move as numbers, not its line", edited(act,
                                                   [](QCborMap& m) {
                                                       // The field holds a line of text such as "click
                                                       // Golova", so the same move spelled out as a map of
                                                       // numbers has the wrong type.
                                                       m[key("move")] = moveMapOf(
                                                           static_cast<int>(Act::Melee), 1, 0);
                                                   })},
        {"a move line as bytes",
         edited(act, [](QCborMap& m) { m[key("move")] = QByteArray("click Golova"); })},
        {"a move line of no control",
         edited(act, [](QCborMap& m) { m[key("move")] = QString("click Golova6"); })},
        {"a move line of no command",
         edited(act, [](QCborMap& m) { m[key("move")] = QString("strike Golova"); })},
        {"a move of a zone the battle has not",
         framed(encode(ActMsg{3, move(Act::Melee, 5), secret}))},
        {"a move with a field its act does not read",
         framed(encode(ActMsg{3, Move{Act::Melee, Hero::two(), 1, {}}, secret}))},
        {"seat 3", edited(hello, [](QCborMap& m) { m[key("seat")] = 3; })},
        {"seat 0", edited(hello, [](QCborMap& m) { m[key("seat")] = 0; })},
        {"a negative seq", edited(commit, [](QCborMap& m) { m[key("seq")] = -1; })},
        {"a seq beyond any game",
         edited(commit, [](QCborMap& m) { m[key("seq")] = qint64{1} << 49; })},
        {"a goodbye of no reason", edited(Goodbye{}, [](QCborMap& m) { m[key("why")] = 0; })},
        {"a secret too short",
         edited(act, [](QCborMap& m) { m[key("secret")] = bytes(kSecretSize - 1, 's'); })},
        {"a secret too long",
         edited(act, [](QCborMap& m) { m[key("secret")] = bytes(kSecretSize + 1, 's'); })},
        {"a commitment too short",
         edited(commit, [](QCborMap& m) { m[key("hash")] = QByteArray(); })},
        {"a past act with one secret", edited(Past{1, 1, Move{}, secret, secret},
                                              [](QCborMap& m) { m[key("guest")] = QByteArray(); })},
        {"a past act with short secrets", edited(Past{1, 1, Move{}, {}, {}},
                                                 [](QCborMap& m) {
                                                     // Both secrets are present and equally long, but
                                                     // neither empty nor full size. everyKind() sends a
                                                     // Past with two full secrets and one with two empty
                                                     // ones, and those are accepted.
                                                     m[key("host")] = QByteArray("ab");
                                                     m[key("guest")] = QByteArray("cd");
                                                 })},
        {"a rules hash of the wrong size",
         edited(hello, [](QCborMap& m) { m[key("rules")] = QByteArray("x"); })},
        {"a game id over 16 bytes",
         edited(hello, [](QCborMap& m) { m[key("game")] = bytes(17, 'g'); })},
        {"a build over 32 letters",
         edited(hello, [](QCborMap& m) { m[key("build")] = QString(33, 'b'); })},
        {"bytes after the value", framed(encode(commit) + QByteArray(1, '\0'))},
        {"a second value after the value", framed(encode(commit) + encode(Ping{}))},
        {"a name of 32768 letters",
         framed(encode(Propose{1, 0, Move{Act::Name, Hero::two(), 0, std::string(32768, 'W')}}))},
        {"a name of 32768 letters of two bytes", framed(
                                                     encode(Propose{1, 0,
                                                                    Move{Act::Name, Hero::two(), 0,
                                                                         [] {
                                                                             // Built in a loop because std::string's fill
                                                                             // constructor repeats a single char, and this letter
                                                                             // takes two bytes in UTF-8: 32768 letters make 65536
                                                                             // bytes. That is one letter more than the 32767 of
                                                                             // the longest name in everyKind().
                                                                             std::string s;
                                                                             for (int i = 0;
                                                                                  i < 32768; ++i)
                                                                                 s += "ж";
                                                                             return s;
                                                                         }()}}))},
    };
    // Each case needs a reader of its own, since one that has failed reads nothing more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReader r;
        r.feed(c.frame);
        Message m;
        // An ASSERT leaves the whole test, so the first row that isn't refused also stops the rows
        // after it; the trace names the row.
        ASSERT_EQ(r.next(m), FrameReader::Got::Failed);
        EXPECT_FALSE(r.why().empty());
        // Failed for good: a proper message after it is not read.
        r.feed(frame(Ping{}));
        // The Ping is well formed, so only the earlier failure can be the cause of this answer.
        EXPECT_EQ(r.next(m), FrameReader::Got::Failed);
    }
}

TEST(Wire, AFrameBelowTheLimitWaitsForItsBytes) {
    QByteArray head(4, '\0');
    // Exactly the limit, the largest length a frame may announce.
    qToBigEndian(static_cast<quint32>(kMaxMessage), head.data());
    FrameReader r;
    r.feed(head);
    // Only part of the announced body. A zero byte is the number 0 in CBOR and not a map, so a
    // reader that parsed the body before it was complete would fail here instead of waiting.
    r.feed(QByteArray(1000, '\0'));
    Message m;
    EXPECT_EQ(r.next(m), FrameReader::Got::More);
}

}  // namespace
}  // namespace dolmir::net
