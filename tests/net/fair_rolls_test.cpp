// fair_rolls_test.cpp: the rolls of an act follow from both secrets alone, evenly over 0..100,
// and a commitment holds its side to one secret.
#include "net/fair_rolls.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "net/wire.h"

namespace dolmir::net {
namespace {

std::vector<int> draw(FairRolls& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.roll());
    return out;
}

TEST(FairRolls, BothSidesDrawTheSameRollsFromTheSameSecretsAndOnlyFromThem) {
    const QByteArray actor = freshSecret(), other = freshSecret();
    ASSERT_EQ(actor.size(), kSecretSize);
    ASSERT_NE(actor, other);
    FairRolls here(actor, other), there(actor, other);
    // Drawn far past one hash's bytes: the counter goes on alike.
    const std::vector<int> a = draw(here, 200);
    EXPECT_EQ(a, draw(there, 200));
    // The same secrets in the other order, or one bit of one changed, draw other rolls.
    FairRolls swapped(other, actor);
    EXPECT_NE(a, draw(swapped, 200));
    QByteArray flipped = actor;
    flipped[31] = static_cast<char>(flipped[31] ^ 1);
    FairRolls touched(flipped, other);
    EXPECT_NE(a, draw(touched, 200));
    // Each act's rolls go on from the act's own secrets: a second source starts afresh.
    FairRolls again(actor, other);
    EXPECT_EQ(draw(again, 10), std::vector<int>(a.begin(), a.begin() + 10));
}

TEST(FairRolls, EveryValueOfZeroToAHundredComesAboutEquallyOften) {
    // Many acts of a few rolls each, as battles draw them, on fixed secrets.
    std::array<long, 101> seen{};
    long total = 0;
    for (int act = 0; act < 2000; ++act) {
        QByteArray a(kSecretSize, '\0'), b(kSecretSize, '\0');
        a[0] = static_cast<char>(act & 0xff);
        a[1] = static_cast<char>(act >> 8);
        b[5] = 7;
        FairRolls r(a, b);
        for (int i = 0; i < 50; ++i) {
            const int v = r.roll();
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 100);
            ++seen[static_cast<size_t>(v)];
            ++total;
        }
    }
    // Chi-square with 100 degrees of freedom: beyond 170 has odds below one in a hundred
    // thousand for even rolls. A plain byte % 101 makes 0..53 twice as likely, a cut at 201
    // leaves 100 at half: either is far above it.
    const double expected = static_cast<double>(total) / 101.0;
    double chi = 0;
    for (long n : seen) chi += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chi, 170.0);
    EXPECT_GT(seen[100], 0);
    EXPECT_GT(seen[0], 0);
}

TEST(FairRolls, ACommitmentMatchesOnlyItsOwnSecret) {
    const QByteArray s = freshSecret();
    const QByteArray c = commitmentTo(s);
    EXPECT_EQ(c.size(), kSecretSize);
    EXPECT_EQ(commitmentTo(s), c);
    EXPECT_NE(c, s);
    QByteArray near = s;
    near[0] = static_cast<char>(near[0] ^ 0x80);
    EXPECT_NE(commitmentTo(near), c);
    EXPECT_NE(commitmentTo(freshSecret()), c);
    // Fresh secrets do not repeat.
    std::set<QByteArray> secrets;
    for (int i = 0; i < 100; ++i) secrets.insert(freshSecret());
    EXPECT_EQ(secrets.size(), 100u);
}

}  // namespace
}  // namespace dolmir::net
