// secure_connection_test.cpp: NKey users over TLS, with a certificate and seeds made here.
#include <gtest/gtest.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "referee/nkey.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

// A new user's seed in a file of its own, readable by its owner alone; its public key.
std::string newSeedFile(const std::string& path) {
    std::array<unsigned char, 32> raw{};
    EXPECT_EQ(getrandom(raw.data(), raw.size(), 0), static_cast<ssize_t>(raw.size()));
    const std::string seed = userSeedOf(raw);
    std::ofstream(path) << seed << "\n";
    chmod(path.c_str(), 0600);
    return userPublicKeyOf(seed).value_or("");
}

TEST(NKey, SeedsGiveTheirPublicKeyAndBrokenOnesNone) {
    std::array<unsigned char, 32> raw{};
    const std::string seed = userSeedOf(raw);
    EXPECT_EQ(seed.rfind("SU", 0), 0u);
    EXPECT_EQ(seed.size(), 58u);
    // Ed25519's public key of the all-nought private key (3b6a27bc...), as a user's NKey.
    EXPECT_EQ(userPublicKeyOf(seed), "UA5WUJ54Z23KILLCUOUNAKTPBVZWKMQVO4O6EQ5GHLAERIMLLHNCTYM5");
    std::string wrongSum = seed;
    wrongSum[20] = wrongSum[20] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(userPublicKeyOf(wrongSum));
    EXPECT_FALSE(userPublicKeyOf(seed.substr(0, 57)));
    EXPECT_FALSE(userPublicKeyOf("SU" + std::string(56, '1')));  // no base32 letter
    EXPECT_EQ(seedInFile("# a comment\n" + seed + "\n"), seed);
    EXPECT_EQ(seedInFile("no seed here"), "");
}

// The server has a certificate of its own, signed by no authority the system knows, and NKey
// users: a client that has the certificate connects and plays; one without it is refused.
TEST(OnlineSecure, NKeyUsersOverTlsPlayAndAClientWithoutTheCaIsRefused) {
    char pattern[] = "/tmp/dolmir-tls-XXXXXX";
    const std::string keys = mkdtemp(pattern);
    const std::string cert = keys + "/server.crt", key = keys + "/server.key";
    const std::string openssl =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
        key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(openssl.c_str()), 0);
    const std::string referee = newSeedFile(keys + "/referee.nk");
    const std::string anna = newSeedFile(keys + "/anna.nk");
    const std::string boris = newSeedFile(keys + "/boris.nk");
    {
        NatsServer server("anna " + anna + "\nboris " + boris + "\n", referee,
                          "tls { cert_file: \"" + cert + "\", key_file: \"" + key + "\" }\n");
        server.scheme = "tls";
        server.caFile = cert;
        server.refereeSeedFile = keys + "/referee.nk";
        RefereeProcess refereeProcess(server, "referee");
        ServerAddress asAnna = server.address(), asBoris = server.address();
        asAnna.nkeySeedFile = keys + "/anna.nk";
        asBoris.nkeySeedFile = keys + "/boris.nk";
        TwoPlayers match(asAnna, asBoris);
        EXPECT_EQ(match.play("click Newgame").rfind("ok ", 0), 0u);
        EXPECT_EQ(match.guest->game().state().screen, Screen::Gold);

        ServerAddress noCa = asAnna;
        noCa.caFile.clear();
        EXPECT_THROW(OnlineClient(noCa, "anna"), NatsError);
        ServerAddress plain = asAnna;
        plain.caFile.clear();
        plain.urls = {"nats" + plain.urls.front().substr(3)};
        EXPECT_THROW(OnlineClient(plain, "anna"), NatsError);
        ServerAddress stranger = asAnna;
        stranger.nkeySeedFile = keys + "/stranger.nk";
        newSeedFile(stranger.nkeySeedFile);
        EXPECT_THROW(OnlineClient(stranger, "anna"), NatsError);
    }
    std::system(("rm -rf '" + keys + "'").c_str());
}

// The C client spoils one NKey connection in 256 on its own (its nonce's signature begins with
// a nought byte): a thousand connections in a row are all taken, and a stranger's never is.
TEST(OnlineSecure, EveryNKeyConnectionIsTakenAndAStrangersNever) {
    char pattern[] = "/tmp/dolmir-nkeys-XXXXXX";
    const std::string keys = mkdtemp(pattern);
    const std::string referee = newSeedFile(keys + "/referee.nk");
    const std::string anna = newSeedFile(keys + "/anna.nk");
    {
        NatsServer server("anna " + anna + "\n", referee);
        ServerAddress asAnna = server.address();
        asAnna.nkeySeedFile = keys + "/anna.nk";
        int refused = 0;
        for (int i = 0; i < 1000; ++i) {
            try {
                connectTo(asAnna, "anna");
            } catch (const NatsError&) {
                ++refused;
            }
        }
        EXPECT_EQ(refused, 0);
        ServerAddress stranger = asAnna;
        stranger.nkeySeedFile = keys + "/stranger.nk";
        newSeedFile(stranger.nkeySeedFile);
        EXPECT_THROW(connectTo(stranger, "stranger"), NatsError);
    }
    std::system(("rm -rf '" + keys + "'").c_str());
}

}  // namespace
}  // namespace dolmir
