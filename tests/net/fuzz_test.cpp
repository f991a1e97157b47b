// fuzz_test.cpp: random and mutated frames fed to the reader and, when read, to a link over a
// real game: nothing breaks, nothing illegal is carried out, and a link goes on or says why not.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <random>
#include <vector>

#include "duel_pair.h"

namespace dolmir::testing {
namespace {

// Frames of real messages, from a game played through a battle's first acts.
std::vector<QByteArray> seedFrames() {
    DuelPair p;
    p.toBattle();
    std::mt19937 rng(3);
    for (int i = 0; i < 6; ++i) p.strike(rng);
    std::vector<QByteArray> out;
    for (const net::Message& m : p.sent) out.push_back(net::frame(m));
    out.push_back(net::frame(net::Propose{1, 0, Move{Act::Name, Hero::two(), 0, "Имя"}}));
    out.push_back(net::frame(net::Past{0, 1, move(Act::NewGame), {}, {}}));
    out.push_back(net::frame(net::Hello{1, QByteArray(32, 'h'), "1", 2, QByteArray(16, 'g'), 4}));
    out.push_back(net::frame(net::SyncAt{1, 3}));
    return out;
}

QByteArray mutate(std::mt19937& rng, const std::vector<QByteArray>& seeds) {
    QByteArray b = seeds[rng() % seeds.size()];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const auto at = [&] { return static_cast<qsizetype>(rng() % (b.size() + 1)); };
        switch (rng() % 6) {
            case 0:  // a bit flipped
                if (!b.isEmpty()) {
                    const qsizetype i = at() % b.size();
                    b[i] = static_cast<char>(b[i] ^ (1 << (rng() % 8)));
                }
                break;
            case 1:  // bytes put in
                b.insert(at(),
                         QByteArray(1 + static_cast<int>(rng() % 4), static_cast<char>(rng())));
                break;
            case 2:  // bytes taken out
                if (!b.isEmpty())
                    b.remove(at() % b.size(), 1 + static_cast<qsizetype>(rng() % 4));
                break;
            case 3:  // cut short
                b.truncate(at());
                break;
            case 4: {  // a piece of another message spliced in
                const QByteArray& o = seeds[rng() % seeds.size()];
                const qsizetype from = static_cast<qsizetype>(rng() % o.size());
                b.insert(at(), o.mid(from, 1 + static_cast<qsizetype>(rng() % 16)));
                break;
            }
            default:  // a byte of any value
                if (!b.isEmpty())
                    b[at() % b.size()] = static_cast<char>(rng());
                break;
        }
    }
    return b;
}

TEST(Fuzz, RandomAndMutatedFramesNeverBreakTheReaderOrTheLink) {
    const std::vector<QByteArray> seeds = seedFrames();
    ASSERT_GT(seeds.size(), 20u);
    std::mt19937 rng(20240601);
    int read = 0, cheats = 0, carried = 0;
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 300; ++round) {
        // A fresh game each round, at the battle or before it, with the stranger as either side.
        SCOPED_TRACE("round " + std::to_string(round));
        DuelPair p;
        if (round % 3 != 0)
            p.toBattle();
        const Seat victim = round % 2 ? Seat::Host : Seat::Guest;
        net::DuelLink& link = p.link(victim);
        const auto start = link.applied();
        net::FrameReader reader;
        for (int i = 0; i < 60; ++i) {
            QByteArray bytes;
            if (rng() % 5 == 0) {
                bytes.resize(static_cast<qsizetype>(rng() % 64));
                for (char& c : bytes) c = static_cast<char>(rng());
            } else {
                bytes = rng() % 3 ? mutate(rng, seeds) : seeds[rng() % seeds.size()];
            }
            // Fed in pieces of any size.
            while (!bytes.isEmpty()) {
                const qsizetype n = 1 + static_cast<qsizetype>(rng() % bytes.size());
                reader.feed(bytes.left(n));
                bytes.remove(0, n);
            }
            net::Message m;
            net::FrameReader::Got got;
            while ((got = reader.next(m)) == net::FrameReader::Got::Message) {
                ++read;
                // What was read is a message the wire can say again, and read back the same.
                std::string why;
                const auto again = net::decode(net::encode(m), why);
                ASSERT_TRUE(again) << why;
                ASSERT_EQ(net::encode(*again), net::encode(m));
                const bool wasCheated = link.cheated().has_value();
                const auto before = link.applied();
                link.receive(m);
                if (wasCheated) {
                    ASSERT_EQ(link.applied(), before) << "a link went on after cheating";
                }
            }
            if (got == net::FrameReader::Got::Failed) {
                ASSERT_FALSE(reader.why().empty());
                reader = net::FrameReader();  // the connection closes; a new one begins
            }
            ASSERT_LE(reader.buffered(), net::kMaxMessage + 4);
        }
        ASSERT_TRUE(p.table(victim).allFair) << "a move carried out that was not its maker's";
        cheats += link.cheated() ? 1 : 0;
        carried += static_cast<int>(link.applied() - start);
        // Whatever the stranger said, the honest side's messages still make sense to the link
        // or are refused; either way nothing hangs.
        p.deliverAll();
        ASSERT_TRUE(p.table(victim).allFair);
    }
    // The mutations reached the link's checks, not only the reader's.
    EXPECT_GT(read, 1000);
    EXPECT_GT(cheats, 100);
    RecordProperty("messages_read", read);
    RecordProperty("moves_carried_out", carried);
    RecordProperty("ms", static_cast<int>(t.elapsed()));
}

}  // namespace
}  // namespace dolmir::testing
