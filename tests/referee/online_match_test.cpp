// online_match_test.cpp: whole matches through the real nats-server and dolmir-referee: the
// lobby, the log replayed by dolmir-replay, refused acts, a referee and a player lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/state_dump.h"
#include "referee/subjects.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

// What dolmir-replay prints for a script, run beside the game's pictures.
std::string replay(const std::string& script, const std::string& folder) {
    const std::string path = folder + "/match.script";
    std::ofstream(path) << script;
    const std::string command = "cd '" DOLMIR_ASSETS_DIR "' && QT_QPA_PLATFORM=offscreen '" +
                                std::string(DOLMIR_REPLAY) + "' '" + path + "'";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
    EXPECT_EQ(pclose(p), 0) << out;
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class OnlineMatch : public ::testing::Test {
  protected:
    NatsServer server;
    RefereeProcess referee{server, "referee"};
};

TEST_F(OnlineMatch, WholeMatchReplaysToTheStateBothPlayersHold) {
    TwoPlayers match(server.address());
    match.playUpToBattle();
    for (int i = 0; i < 3; ++i) match.blow();
    OnlineClient spectator(server.address(), "vera");
    spectator.watch(match.code);
    EXPECT_EQ(spectator.sendLine(bestBlow(match.host->game().state())),
              "refused not a player of this match");
    match.fightToEnd();

    const std::string hostState = dumpState(match.host->game().state());
    EXPECT_EQ(dumpState(match.guest->game().state()), hostState);
    EXPECT_EQ(match.host->log().size(), match.guest->log().size());
    EXPECT_TRUE(spectator.waitUntil([](const MatchGame& g) { return g.over(); }, 10s));
    EXPECT_EQ(dumpState(spectator.game().state()), hostState);
    // The battle's acts carry the referee's rolls; the others none.
    const std::string script = scriptOf(match.host->log());
    EXPECT_NE(script.find("\nrolls "), std::string::npos);
    EXPECT_EQ(script.rfind("pace script\nclick Newgame\n", 0), 0u) << script;
    EXPECT_TRUE(endsWith(replay(script, server.folder()), hostState));
    // The match is over: nothing more is taken.
    EXPECT_EQ(match.host->sendLine("click Newgame").rfind("refused", 0), 0u);
}

TEST_F(OnlineMatch, RefusesActsNotTheSeatsOrNotOnOfferOrForgedAndGoesOn) {
    TwoPlayers match(server.address());
    struct Case {
        Seat from;
        const char* line;
        const char* answer;
    };
    const Case atStart[] = {
        {Seat::Guest, "click Newgame", "refused not this seat's decision"},
        {Seat::Host, "click Golova", "refused not on offer"},
        {Seat::Host, "click KonecShop1", "refused not on offer"},
        {Seat::Host, "rolls 100 100 100", "refused bad act"},
        {Seat::Host, "click NoSuchButton", "refused bad act"},
        {Seat::Guest, "type EditName1 Thief", "refused not on offer"},
    };
    for (const Case& c : atStart) EXPECT_EQ(match.of(c.from).sendLine(c.line), c.answer) << c.line;
    EXPECT_EQ(match.host->log().size(), 1u);  // the opening alone

    for (size_t i = 0; i < 5; ++i) match.play(kUpToBattle[i]);  // up to the nicknames closed
    const Case onClasses[] = {
        {Seat::Host, "select ChooseHero2 3", "refused not this seat's decision"},
        {Seat::Guest, "type EditName2 Late", "refused not on offer"},
        {Seat::Guest, "click Saveclases", "refused not this seat's decision"},
    };
    for (const Case& c : onClasses)
        EXPECT_EQ(match.of(c.from).sendLine(c.line), c.answer) << c.line;

    for (size_t i = 5; i < kUpToBattle.size(); ++i) match.play(kUpToBattle[i]);
    const Seat turn = seatOf(match.host->game().state().turn());
    const std::uint64_t before = match.host->log().back().seq;
    EXPECT_EQ(match.of(otherSeat(turn)).sendLine("click Grud"), "refused not this seat's decision");
    // A roll of the player's own is never taken, however it is put.
    EXPECT_EQ(match.of(turn).sendLine("rolls 100\nclick Grud"), "refused bad act");
    EXPECT_EQ(match.of(turn).sendLine("rolls 100"), "refused bad act");
    match.settle();
    EXPECT_EQ(match.host->log().back().seq, before);

    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
}

TEST_F(OnlineMatch, LobbyListsJoinsAndPairs) {
    OnlineClient anna(server.address(), "anna"), boris(server.address(), "boris"),
        vera(server.address(), "vera"), gleb(server.address(), "gleb");
    const std::string code = anna.create();
    EXPECT_EQ(code.size(), 6u);
    const auto open = boris.openMatches();
    EXPECT_NE(std::find(open.begin(), open.end(), code + " anna"), open.end());
    EXPECT_EQ(boris.join(code), Seat::Guest);
    EXPECT_EQ(boris.join(code), Seat::Guest);  // a player coming back takes its seat again
    EXPECT_THROW(vera.join(code), Refused);    // full
    EXPECT_THROW(vera.join("QQQQQQ"), Refused);
    const auto after = vera.openMatches();
    EXPECT_EQ(std::find(after.begin(), after.end(), code + " anna"), after.end());

    EXPECT_EQ(vera.quick(), Seat::Host);
    EXPECT_EQ(gleb.quick(), Seat::Guest);
    EXPECT_EQ(gleb.code(), vera.code());
    EXPECT_NE(vera.code(), code);
    // The pair plays at once: the host's first act, read by both.
    EXPECT_EQ(vera.send(Move{Act::NewGame}).rfind("ok ", 0), 0u);
    EXPECT_TRUE(
        gleb.waitUntil([](const MatchGame& g) { return g.state().screen == Screen::Gold; }, 10s));
}

TEST_F(OnlineMatch, PlayerLostAndBackReadsTheLogAndGoesOn) {
    TwoPlayers match(server.address());
    match.playUpToBattle();
    for (int i = 0; i < 4; ++i) match.blow();
    match.guest.reset();  // its connection gone, as when its process dies
    // The host plays on while the guest is away, if the turn is its.
    if (seatOf(match.host->game().state().turn()) == Seat::Host)
        match.blow();
    match.guest = std::make_unique<OnlineClient>(match.where, "boris");
    EXPECT_EQ(match.guest->join(match.code), Seat::Guest);
    match.settle();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
}

TEST(OnlineReferees, OneKilledMidBattleTheOtherGoesOn) {
    NatsServer server;
    RefereeProcess first(server, "first");
    TwoPlayers match(server.address());
    match.playUpToBattle();
    for (int i = 0; i < 6; ++i) match.blow();
    // The second referee comes only now: all it knows of the match it reads from the log.
    RefereeProcess second(server, "second");
    first.kill();
    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    EXPECT_TRUE(endsWith(replay(scriptOf(match.host->log()), server.folder()),
                         dumpState(match.host->game().state())));
}

TEST(OnlineCluster, OneNodeOfThreeKilledMidBattleTheMatchGoesOn) {
    NatsServer cluster(3);
    RefereeProcess first(cluster, "first");
    RefereeProcess second(cluster, "second");
    TwoPlayers match(cluster.address());
    match.playUpToBattle();
    for (int i = 0; i < 4; ++i) match.blow();
    cluster.killFirst();
    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    EXPECT_TRUE(endsWith(replay(scriptOf(match.host->log()), cluster.folder()),
                         dumpState(match.host->game().state())));
}

// With the users the shipped make-users.sh writes, the game is played as without them, but no
// player can act for the other, write a log itself, or read the acts sent to the referees.
TEST(OnlineUsers, EachPlayerPublishesOnlyItsOwnActs) {
    NatsServer server("anna anna-secret\nboris boris-secret\n", "referee-secret");
    RefereeProcess referee(server, "referee");
    const auto as = [&](const std::string& user, const std::string& password) {
        ServerAddress a = server.address();
        a.user = user;
        a.password = password;
        return a;
    };
    EXPECT_THROW(OnlineClient(as("anna", "wrong"), "anna"), NatsError);
    TwoPlayers match(as("anna", "anna-secret"), as("boris", "boris-secret"));
    match.playUpToBattle();
    for (int i = 0; i < 3; ++i) match.blow();

    NatsPtr<natsConnection> anna = connectTo(as("anna", "anna-secret"), "anna by hand");
    const std::uint64_t before = match.host->log().back().seq;
    const std::string guestBlow = "0 " + bestBlow(match.host->game().state());
    natsMsg* answer = nullptr;
    EXPECT_NE(
        natsConnection_RequestString(&answer, anna.get(), actSubject(match.code, "boris").c_str(),
                                     guestBlow.c_str(), 500),
        NATS_OK);
    // The lobby takes the player from the subject alone: under another's name nothing is sent,
    // and a name in the body is not read as one.
    for (const char* request : {"create", "quick", "join"}) {
        EXPECT_NE(natsConnection_RequestString(&answer, anna.get(),
                                               lobbySubject(request, "boris").c_str(),
                                               match.code.c_str(), 500),
                  NATS_OK)
            << request;
    }
    ASSERT_EQ(
        natsConnection_RequestString(&answer, anna.get(), lobbySubject("join", "anna").c_str(),
                                     (match.code + " boris").c_str(), 2000),
        NATS_OK);
    EXPECT_EQ(dataOf(answer), "refused bad request");
    natsMsg_Destroy(answer);
    EXPECT_EQ(natsConnection_PublishString(anna.get(), logSubject(match.code).c_str(),
                                           "rolls 100 100\nclick Golova"),
              NATS_OK);  // sent, and dropped by the server
    natsSubscription* spy = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&spy, anna.get(), anyActSubject().c_str()), NATS_OK);
    NatsPtr<natsSubscription> ownedSpy(spy);
    natsConnection_Flush(anna.get());
    nats_Sleep(200);
    const char* why = nullptr;
    EXPECT_EQ(natsConnection_GetLastError(anna.get(), &why), NATS_NOT_PERMITTED);
    match.settle();
    EXPECT_EQ(match.host->log().back().seq, before);
    match.blow();  // sent to the referees, and never to the spy
    natsMsg* spied = nullptr;
    EXPECT_NE(natsSubscription_NextMsg(&spied, spy, 300), NATS_OK);
    natsMsg_Destroy(spied);

    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
}

}  // namespace
}  // namespace dolmir
