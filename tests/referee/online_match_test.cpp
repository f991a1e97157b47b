// online_match_test.cpp: whole matches through the real nats-server and dolmir-referee: the
// lobby, the log replayed by dolmir-replay, refused acts, a referee and a player lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "game/state_dump.h"
#include "lobby_asker.h"
#include "referee/log_pieces.h"
#include "referee/nats_handle.h"
#include "referee/subjects.h"
#include "replay_run.h"
#include "server_processes.h"
#include "shell/edit_limit.h"
#include "two_players.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

std::string replay(const std::string& script, const std::string& folder) {
    return replayAt(script, folder + "/match.script");
}

// A player of a server with users, whose password is its name and "-secret".
ServerAddress asUser(const NatsServer& server, const std::string& name) {
    ServerAddress a = server.address();
    a.user = name;
    a.password = name + "-secret";
    return a;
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
    // Only whom a player lets in watches; anyone else is never sent a message of the match.
    OnlineClient stranger(server.address(), "gleb");
    stranger.watch(match.code);
    EXPECT_THROW(stranger.invite("gleb"), Refused);
    OnlineClient spectator(server.address(), "vera");
    match.guest->invite("vera");
    spectator.watch(match.code);
    EXPECT_EQ(spectator.sendLine(bestBlow(match.host->game().state())),
              "refused not a player of this match");
    match.fightToEnd();

    const std::string hostState = dumpState(match.host->game().state());
    EXPECT_EQ(dumpState(match.guest->game().state()), hostState);
    EXPECT_EQ(match.host->log().size(), match.guest->log().size());
    EXPECT_TRUE(spectator.waitUntil([](const MatchGame& g) { return g.over(); }, 10s));
    EXPECT_EQ(dumpState(spectator.game().state()), hostState);
    EXPECT_EQ(spectator.log().size(), match.host->log().size());
    EXPECT_TRUE(stranger.log().empty());
    // The battle's acts carry the referee's rolls; the others none.
    const std::string script = scriptOf(match.host->log());
    EXPECT_NE(script.find("\nrolls "), std::string::npos);
    EXPECT_EQ(script.rfind("pace script\n# after 0 by host\nclick Newgame\n", 0), 0u) << script;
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

TEST_F(OnlineMatch, TheLongestNicknameABoxHoldsIsTakenInAnyScript) {
    TwoPlayers match(server.address());
    for (size_t i = 0; i < 2; ++i) match.play(kUpToBattle[i]);
    std::string cyrillic, astral;
    for (size_t i = 0; i < kEditMaxLength; ++i) cyrillic += "Ж";
    for (size_t i = 0; i < kEditMaxLength / 2; ++i) astral += "😀";
    EXPECT_EQ(match.play("type EditName1 " + cyrillic).rfind("ok", 0), 0u);
    EXPECT_EQ(match.play("type EditName2 " + astral).rfind("ok", 0), 0u);
    EXPECT_EQ(match.guest->game().state().editName[0], cyrillic);
    EXPECT_EQ(match.host->game().state().editName[1], astral);
}

TEST(OnlineStore, AStoreMadeByAnOlderRefereeTakesTheLongestNicknameOnceARefereeStarts) {
    NatsServer server;
    {
        // The partitions' streams as a referee of the 64 KiB acts made them.
        auto nc = connectTo(server.address(), "operator");
        jsCtx* js = nullptr;
        ASSERT_EQ(natsConnection_JetStream(&js, nc.get(), nullptr), NATS_OK);
        for (int p = 0; p < kDefaultPartitions; ++p) {
            const std::string name = matchStream(p);
            jsStreamConfig cfg;
            jsStreamConfig_Init(&cfg);
            cfg.Name = name.c_str();
            const std::string subject = partitionHead(p) + ".match.*.log";
            const char* subjects[] = {subject.c_str()};
            cfg.Subjects = subjects;
            cfg.SubjectsLen = 1;
            cfg.Storage = js_FileStorage;
            cfg.MaxMsgSize = 70 * 1024;
            jsStreamInfo* si = nullptr;
            ASSERT_EQ(js_AddStream(&si, js, &cfg, nullptr, nullptr), NATS_OK);
            jsStreamInfo_Destroy(si);
        }
        jsCtx_Destroy(js);
    }
    RefereeProcess referee(server, "referee");
    TwoPlayers match(server.address());
    for (size_t i = 0; i < 2; ++i) match.play(kUpToBattle[i]);
    std::string cyrillic;
    for (size_t i = 0; i < kEditMaxLength; ++i) cyrillic += "Ж";
    EXPECT_EQ(match.play("type EditName1 " + cyrillic).rfind("ok", 0), 0u);
    EXPECT_EQ(match.guest->game().state().editName[0], cyrillic);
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

// A message that comes after a gap is held, never played out of turn, until what came before
// it is read from a referee.
TEST_F(OnlineMatch, APieceAfterAGapWaitsForTheMessagesBeforeIt) {
    TwoPlayers match(server.address());
    for (size_t i = 0; i < 5; ++i) match.play(kUpToBattle[i]);
    NatsPtr<natsConnection> forger = connectTo(server.address(), "forger");
    const std::uint64_t last = match.guest->log().back().seq;
    const std::string ahead = framePieces({{last + 100000, last + 99999, "click Golova"}});
    ASSERT_EQ(natsConnection_Publish(forger.get(), toSubject("boris", match.code).c_str(),
                                     ahead.data(), static_cast<int>(ahead.size())),
              NATS_OK);
    natsConnection_Flush(forger.get());
    for (size_t i = 5; i < kUpToBattle.size(); ++i) match.play(kUpToBattle[i]);
    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    ASSERT_EQ(match.guest->log().size(), match.host->log().size());
    for (size_t i = 0; i < match.host->log().size(); ++i)
        EXPECT_EQ(match.guest->log()[i].seq, match.host->log()[i].seq);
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

const char* const kClusterPlayers = "anna anna-secret\nboris boris-secret\n";

// One node's URL alone, for a connection that can reach the others only by its routes.
ServerAddress atNode(ServerAddress a, size_t node) {
    a.urls = {a.urls.at(node)};
    return a;
}

// Whether what the referee publishes at node `from` reaches anna at node `to`.
bool reaches(const NatsServer& cluster, size_t from, size_t to) {
    ServerAddress asReferee = atNode(cluster.address(), from);
    asReferee.user = "referee";
    asReferee.password = cluster.refereePassword;
    NatsPtr<natsConnection> referee = connectTo(asReferee, "referee");
    NatsPtr<natsConnection> anna = connectTo(atNode(asUser(cluster, "anna"), to), "anna");
    natsSubscription* sub = nullptr;
    EXPECT_EQ(natsConnection_SubscribeSync(&sub, anna.get(), "dolmir.v2.to.anna.hello"), NATS_OK);
    natsConnection_Flush(anna.get());
    // Anna's interest reaches the other node by its route a little later: sent until it comes.
    bool came = false;
    for (int i = 0; i < 100 && !came; ++i) {
        natsConnection_PublishString(referee.get(), "dolmir.v2.to.anna.hello", "hello");
        natsConnection_Flush(referee.get());
        natsMsg* m = nullptr;
        if (natsSubscription_NextMsg(&m, sub, 50) == NATS_OK) {
            came = dataOf(m) == "hello";
            natsMsg_Destroy(m);
        }
    }
    natsSubscription_Destroy(sub);
    return came;
}

// The three nodes installed from the shipped files are one cluster: what is published at any
// node reaches a subscriber at any other, and the referee keeps its matches on all three.
TEST(OnlineCluster, TheShippedNodesFormOneCluster) {
    NatsServer cluster(NatsServer::Shipped{}, kClusterPlayers, "referee-secret");
    ASSERT_EQ(cluster.nodes(), 3);
    for (size_t from = 0; from < 3; ++from) {
        for (size_t to = 0; to < 3; ++to) {
            if (from != to) {
                EXPECT_TRUE(reaches(cluster, from, to)) << "node " << from << " to " << to;
            }
        }
    }

    RefereeProcess referee(cluster, "referee");
    ServerAddress asReferee = cluster.address();
    asReferee.user = "referee";
    asReferee.password = cluster.refereePassword;
    NatsPtr<natsConnection> nc = connectTo(asReferee, "stream's reader");
    jsCtx* js = nullptr;
    ASSERT_EQ(natsConnection_JetStream(&js, nc.get(), nullptr), NATS_OK);
    // Each partition's stream, of its own matches' logs alone.
    for (int p = 0; p < kDefaultPartitions; ++p) {
        jsStreamInfo* si = nullptr;
        ASSERT_EQ(js_GetStreamInfo(&si, js, matchStream(p).c_str(), nullptr, nullptr), NATS_OK);
        EXPECT_EQ(si->Config->Replicas, 3);
        ASSERT_EQ(si->Config->SubjectsLen, 1);
        EXPECT_EQ(std::string(si->Config->Subjects[0]),
                  "dolmir.v2.part." + std::to_string(p) + ".match.*.log");
        ASSERT_NE(si->Cluster, nullptr);
        EXPECT_NE(si->Cluster->Leader, nullptr);
        EXPECT_EQ(si->Cluster->ReplicasLen, 2);  // the leader's peers
        jsStreamInfo_Destroy(si);
    }
    jsCtx_Destroy(js);
}

TEST(OnlineCluster, OneNodeOfThreeKilledMidBattleTheMatchGoesOn) {
    NatsServer cluster(NatsServer::Shipped{}, kClusterPlayers, "referee-secret");
    RefereeProcess first(cluster, "first");
    RefereeProcess second(cluster, "second");
    TwoPlayers match(asUser(cluster, "anna"), asUser(cluster, "boris"));
    match.playUpToBattle();
    for (int i = 0; i < 4; ++i) match.blow();
    cluster.killFirst();
    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    EXPECT_TRUE(endsWith(replay(scriptOf(match.host->log()), cluster.folder()),
                         dumpState(match.host->game().state())));
}

// With the users the shipped make-users.sh writes, the game is played as without them, but no
// player can act or ask the lobby for another, write a log itself, read another's match, or
// see what is sent to another or to the referees; and it has no JetStream at all.
TEST(OnlineUsers, EachPlayerPublishesAndReadsOnlyItsOwn) {
    NatsServer server("anna anna-secret\nboris boris-secret\nvera vera-secret\n", "referee-secret");
    RefereeProcess referee(server, "referee");
    const auto as = [&](const std::string& user) { return asUser(server, user); };
    ServerAddress wrong = as("anna");
    wrong.password = "wrong";
    EXPECT_THROW(OnlineClient(wrong, "anna"), NatsError);
    TwoPlayers match(as("anna"), as("boris"));
    OnlineClient vera(as("vera"), "vera");
    const std::string veraCode = vera.create();
    match.playUpToBattle();
    for (int i = 0; i < 3; ++i) match.blow();

    // Anna by hand, as her own client connects: her replies under her own inbox prefix.
    const auto annaByHand = [&] {
        return connectTo(as("anna"), "anna by hand", ClientHooks{inboxPrefix("anna")});
    };
    NatsPtr<natsConnection> anna = annaByHand();
    const auto request = [&](const std::string& subject, const std::string& body, int wait) {
        if (subject.rfind(std::string(kSubjectPrefix) + ".lobby.", 0) == 0)
            return askLobby(anna.get(), subject, body, wait).value_or("(none)");
        natsMsg* answer = nullptr;
        if (natsConnection_RequestString(&answer, anna.get(), subject.c_str(), body.c_str(),
                                         wait) != NATS_OK)
            return std::string("(none)");
        const std::string text = dataOf(answer);
        natsMsg_Destroy(answer);
        return text;
    };
    const std::uint64_t before = match.host->log().back().seq;
    struct Asked {
        std::string subject, body, answer;
    };
    const Asked asked[] = {
        {actSubject(match.code, "boris"), "0 " + bestBlow(match.host->game().state()), "(none)"},
        // The lobby takes the player from the subject alone: under another's name nothing is
        // sent, and a name in the body is not read as one.
        {lobbySubject("create", "boris"), "", "(none)"},
        {lobbySubject("quick", "boris"), "", "(none)"},
        {lobbySubject("join", "boris"), match.code, "(none)"},
        {lobbySubject("join", "anna"), match.code + " boris", "refused bad request"},
        {lobbySubject("invite", "anna"), veraCode + " anna", "refused not a player of this match"},
        {readSubject(match.code, "boris"), "0", "(none)"},
        {readSubject(veraCode, "anna"), "0", "refused not a player of this match"},
        // A word that one is there: for oneself alone, and of one's own matches.
        {hereSubject(match.code, "boris"), "", "(none)"},
        {hereSubject(veraCode, "anna"), "", "refused not a player of this match"},
        {"$JS.API.STREAM.INFO." + matchStream(partitionOf(match.code)), "", "(none)"},
        {"$JS.API.DIRECT.GET." + matchStream(partitionOf(match.code)), "{\"seq\":1}", "(none)"},
    };
    // What is never answered is waited for a little only.
    for (const Asked& a : asked)
        EXPECT_EQ(request(a.subject, a.body, a.answer == "(none)" ? 300 : 3000), a.answer)
            << a.subject;
    EXPECT_EQ(request(readSubject(match.code, "anna"), "0", 3000).rfind("ok 0\n", 0), 0u);
    EXPECT_EQ(request(hereSubject(match.code, "anna"), "", 3000).rfind("ok ", 0), 0u);

    // Each refused on a connection of its own, so that its error is its own.
    const std::string forged = framePieces({{before + 1, before, "rolls 100 100\nclick Golova"}});
    // A match's subjects straight in its partition, or in another, are refused as any other.
    const int own = partitionOf(match.code);
    const std::string ownActs = partitionHead(own) + ".match." + match.code + ".act.anna";
    const std::string otherActs =
        partitionHead((own + 1) % kDefaultPartitions) + ".match." + match.code + ".act.anna";
    const std::string otherRead =
        partitionHead((own + 2) % kDefaultPartitions) + ".match." + match.code + ".read.anna";
    const std::string otherLog =
        partitionHead((own + 1) % kDefaultPartitions) + ".match." + match.code + ".log";
    const std::string published[] = {logSubject(match.code),
                                     toSubject("boris", match.code),
                                     ownActs,
                                     otherActs,
                                     otherRead,
                                     otherLog};
    const std::string subscribed[] = {anyActSubject(),
                                      anyPartitionSubject(own, "act"),
                                      toSubject("boris", match.code),
                                      std::string(kSubjectPrefix) + ".to.>",
                                      inboxPrefix("boris") + ".>",
                                      "_INBOX.>",
                                      "$JS.API.>"};
    std::vector<NatsPtr<natsConnection>> tries;
    std::vector<NatsPtr<natsSubscription>> spies;
    for (const std::string& subject : published) {
        tries.push_back(annaByHand());
        EXPECT_EQ(natsConnection_Publish(tries.back().get(), subject.c_str(), forged.data(),
                                         static_cast<int>(forged.size())),
                  NATS_OK);  // sent, and dropped by the server
    }
    for (const std::string& subject : subscribed) {
        tries.push_back(annaByHand());
        natsSubscription* spy = nullptr;
        ASSERT_EQ(natsConnection_SubscribeSync(&spy, tries.back().get(), subject.c_str()), NATS_OK);
        spies.emplace_back(spy);
    }
    nats_Sleep(100);
    for (size_t i = 0; i < tries.size(); ++i) {
        natsConnection_Flush(tries[i].get());
        const char* why = nullptr;
        EXPECT_EQ(natsConnection_GetLastError(tries[i].get(), &why), NATS_NOT_PERMITTED) << i;
    }
    match.settle();
    EXPECT_EQ(match.host->log().back().seq, before);
    match.blow();  // sent to the referees and to the two players, and never to a spy
    for (auto& spy : spies) {
        natsMsg* spied = nullptr;
        EXPECT_NE(natsSubscription_NextMsg(&spied, spy.get(), 100), NATS_OK);
        natsMsg_Destroy(spied);
    }

    match.fightToEnd();
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    ASSERT_EQ(match.guest->log().size(), match.host->log().size());
    EXPECT_EQ(match.guest->log().back().data, match.host->log().back().data);
}

// Each player says it is there every two seconds: the other is told how long it has been
// silent, one that has gone grows silent, and one that comes back is heard again at once.
TEST_F(OnlineMatch, APlayerGoneGrowsSilentAndOneBackIsHeardAgain) {
    OnlineClient host(server.address(), "anna");
    const std::string code = host.create();
    EXPECT_FALSE(
        host.waitUntil([&](const MatchGame&) { return host.otherSilence().has_value(); }, 2500ms))
        << "no guest yet: no silence to tell";
    EXPECT_EQ(host.otherIn(), false);
    auto guest = std::make_unique<OnlineClient>(server.address(), "boris");
    ASSERT_EQ(guest->join(code), Seat::Guest);
    // Each player's game drains all the while it waits; the other here meanwhile too.
    const auto heardWithin = [](OnlineClient& c, OnlineClient& other,
                                std::chrono::milliseconds most) {
        return c.waitUntil(
            [&](const MatchGame&) {
                other.drain();
                const auto s = c.otherSilence();
                return s && *s < most;
            },
            6s);
    };
    EXPECT_TRUE(heardWithin(host, *guest, 3s));
    EXPECT_TRUE(heardWithin(*guest, host, 3s));
    EXPECT_EQ(host.otherIn(), true);
    EXPECT_EQ(guest->otherIn(), true);
    guest.reset();
    EXPECT_TRUE(host.waitUntil(
        [&](const MatchGame&) {
            const auto s = host.otherSilence();
            return s && *s >= 5s;
        },
        10s));
    guest = std::make_unique<OnlineClient>(server.address(), "boris");
    ASSERT_EQ(guest->join(code), Seat::Guest);
    EXPECT_TRUE(heardWithin(host, *guest, 3s));
}

// A log longer than the server's largest message is read in pieces that each fit in one.
TEST(OnlineUsers, ALongLogIsReadInPiecesThatFitTheServersMessages) {
    NatsServer server("anna anna-secret\nboris boris-secret\n", "referee-secret",
                      "max_payload: 4096\n");
    RefereeProcess referee(server, "referee");
    const ServerAddress anna = asUser(server, "anna"), boris = asUser(server, "boris");
    TwoPlayers match(anna, boris);
    match.play("click Newgame");
    match.play("click gold200");
    std::size_t size = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string line = "type EditName1 " + std::string(1500, static_cast<char>('a' + i));
        ASSERT_EQ(match.play(line).rfind("ok ", 0), 0u);
        size += line.size();
    }
    ASSERT_GT(size, 4 * 4096u);
    match.guest = std::make_unique<OnlineClient>(boris, "boris");
    EXPECT_EQ(match.guest->join(match.code), Seat::Guest);
    match.settle();
    ASSERT_EQ(match.guest->log().size(), match.host->log().size());
    for (size_t i = 0; i < match.host->log().size(); ++i) {
        EXPECT_EQ(match.guest->log()[i].seq, match.host->log()[i].seq);
        EXPECT_EQ(match.guest->log()[i].data, match.host->log()[i].data);
    }
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
}

// The server given other users for a moment, the players' and the referee's own gone: the C
// client gives a connection up for good once it is refused twice on calling again, as it would
// be for one NKey signature in 65,536. Each side calls anew once the server takes it again,
// and the match goes on from where it stood.
TEST(OnlineUsers, AServerThatRefusedEveryoneForAMomentHasTheMatchGoOnOnceItTakesThemBack) {
    const std::string players = "anna anna-secret\nboris boris-secret\n";
    NatsServer server(players, "referee-secret");
    RefereeProcess referee(server, "referee");
    const ServerAddress anna = asUser(server, "anna"), boris = asUser(server, "boris");
    TwoPlayers match(anna, boris);
    match.playUpToBattle();
    for (int i = 0; i < 3; ++i) match.blow();

    ASSERT_TRUE(server.reloadUsers("vera vera-secret\n", "other-secret"));
    // Anna, Boris and the referee each refused twice as they call again, and so given up.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (server.refusals() < 6 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(50ms);
    ASSERT_GE(server.refusals(), 6);
    EXPECT_FALSE(match.host->connected());
    EXPECT_FALSE(match.guest->connected());

    ASSERT_TRUE(server.reloadUsers(players, "referee-secret"));
    match.blow();
    ASSERT_FALSE(HasFailure()) << "the match did not go on";
    match.fightToEnd();
    EXPECT_TRUE(match.host->connected());
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    EXPECT_TRUE(endsWith(replay(scriptOf(match.host->log()), server.folder()),
                         dumpState(match.host->game().state())));
}

}  // namespace
}  // namespace dolmir
