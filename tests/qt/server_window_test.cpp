// server_window_test.cpp: game windows playing through a real nats-server and dolmir-referee on
// 127.0.0.1: the server screen, a match made and joined by its code, and a player who comes back.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <algorithm>
#include <memory>

#include "game/state_dump.h"
#include "net/net_match.h"
#include "qt/in_folder.h"
#include "qt/net_side.h"
#include "qt/settings_file.h"
#include "qtwindow/kept_settings.h"
#include "qtwindow/server_play.h"
#include "referee/match_game.h"
#include "referee/server_processes.h"
#include "referee/subjects.h"
#include "shell/edit_limit.h"
#include "shell/routes.h"
#include "shell/screens.h"

namespace dolmir {
namespace {

struct ServerSide : Side {
    explicit ServerSide(QSettings* settings = nullptr, int graceMs = net::NetMatch::kGraceMs,
                        std::string records = {})
        : Side(NetPlay::Options{.port = 0,
                                .lanPort = 0,
                                .graceMs = graceMs,
                                .announce = false,
                                .settings = settings,
                                .lobbyRefreshMs = 100},
               std::move(records)) {}
    // Opens the server screen with the server's address and the player's name typed in, and
    // the password when there is one.
    void toServer(const std::string& url, const std::string& user,
                  const std::string& password = "") {
        t.click(Ctl::NetGame);
        t.click(Ctl::NetServer);
        t.type(Ctl::ServerAddress, url);
        t.type(Ctl::ServerUser, user);
        if (!password.empty())
            t.type(Ctl::ServerPassword, password);
    }
    // Whether the window lets its player use each of the controls.
    std::vector<bool> usable(std::initializer_list<Ctl> cs) const {
        std::vector<bool> out;
        for (Ctl c : cs) out.push_back(t.enabled(c));
        return out;
    }
};

std::string urlOf(const NatsServer& server) {
    return server.address().urls.at(0);
}

// A player's password on a server with users: its name and "-secret".
std::string passwordOf(const NatsServer& server, const std::string& user) {
    return server.refereePassword.empty() ? "" : user + "-secret";
}

// The host makes a match; the guest picks it from the lobby's list and comes in by its code.
void meet(ServerSide& host, ServerSide& guest, const NatsServer& server) {
    host.toServer(urlOf(server), "anna", passwordOf(server, "anna"));
    host.t.click(Ctl::ServerCreate);
    EXPECT_EQ(host.status(), "Создаём игру…");
    ASSERT_TRUE(waitFor([&] { return host.s().screen == Screen::Gold; })) << host.status();
    const std::string code = host.netView().code;
    ASSERT_TRUE(validCode(code)) << code;
    EXPECT_EQ(host.netView().hero, 1);
    // The friend given the code is not in yet, and the status line says so.
    EXPECT_TRUE(waitFor([&] {
        return host.status() == "Игра " + code + ": Ваш ход; соперник ещё не вошёл";
    })) << host.status();

    guest.toServer(urlOf(server), "boris", passwordOf(server, "boris"));
    ASSERT_TRUE(waitFor([&] {
        return guest.t.shownText(Ctl::ServerLobby).find(code + " — anna") != std::string::npos;
    })) << guest.t.shownText(Ctl::ServerLobby);
    const std::string lines = guest.t.shownText(Ctl::ServerLobby);
    const int line =
        static_cast<int>(std::count(lines.begin(), lines.begin() + lines.find(code), '\n'));
    auto* list = qobject_cast<QPlainTextEdit*>(guest.t.form().widget(Ctl::ServerLobby));
    const int lineHeight = list->fontMetrics().lineSpacing();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, 4 + lineHeight / 2 + line * lineHeight));
    ASSERT_EQ(guest.t.shownText(Ctl::ServerCode), code);
    guest.t.click(Ctl::ServerEnter);
    ASSERT_TRUE(waitFor([&] { return guest.s().screen == Screen::Gold; })) << guest.status();
    EXPECT_EQ(guest.netView().hero, 2);
    EXPECT_EQ(guest.netView().code, code);
    EXPECT_TRUE(waitFor([&] { return host.status() == "Игра " + code + ": Ваш ход"; }))
        << host.status();
}

// From the gold to the nicknames saved, each side making its own decisions.
void toClasses(ServerSide& host, ServerSide& guest) {
    EXPECT_EQ(host.usable({Ctl::gold200, Ctl::gold500}), (std::vector<bool>{true, true}));
    EXPECT_EQ(guest.usable({Ctl::gold200, Ctl::gold500}), (std::vector<bool>{false, false}));
    EXPECT_EQ(guest.status(), "Игра " + guest.netView().code + ": Ход соперника");
    guest.t.click(Ctl::gold500);
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    EXPECT_EQ(host.s().p1.dengi, 200);
    host.t.type(Ctl::EditName1, "Алый");
    guest.t.type(Ctl::EditName2, "Синий");
    synced(host, guest,
           [](const GameState& s) { return s.editName[1] == "Синий" && s.editName[0] == "Алый"; });
    host.t.click(Ctl::Savenames);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Classes; });
}

void toBattle(ServerSide& host, ServerSide& guest) {
    host.t.select(Ctl::ChooseHero1, 0);
    guest.t.select(Ctl::ChooseHero2, 0);
    synced(host, guest, [](const GameState& s) {
        return s.classChoice == std::array<int, 2>{0, 0};
    });
    host.t.click(Ctl::Saveclases);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Training; });
    for (int i = 0; i < 20; ++i) {
        host.t.click(Ctl::SilaProkachka1);
        guest.t.click(Ctl::SilaProkachka2);
    }
    synced(host, guest, [](const GameState& s) { return s.ochki1 == 0 && s.ochki2 == 0; });
    host.t.click(Ctl::KonecProkachka);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Shop; });
    host.t.click(Ctl::Art3);
    host.t.click(Ctl::KonecShop1);
    synced(host, guest, [](const GameState& s) { return s.shopper() == Hero::two(); });
    guest.t.click(Ctl::Art3);
    guest.t.click(Ctl::KonecShop1);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Battle; });
}

TEST(QtServerWindow, TheScreenTellsWhatIsWrongBeforeAnyMatch) {
    InFolder here({"mag.bmp", "Var.bmp"});
    ServerSide side;
    side.t.click(Ctl::NetGame);
    ASSERT_TRUE(side.t.shown(Ctl::NetServer));
    EXPECT_EQ(side.t.shownText(Ctl::NetServer), "Через сервер");
    side.t.click(Ctl::NetServer);
    for (Ctl c : kServerScreen) EXPECT_TRUE(side.t.shown(c)) << controlName(c);
    for (Ctl c : kNetScreen) EXPECT_FALSE(side.t.shown(c)) << controlName(c);

    const int nobody = freePort();
    const struct {
        std::string address, user, code;
        Ctl button;
        std::string status;
    } cases[] = {
        {"no such:host", "anna", "", Ctl::ServerCreate,
         "Адрес сервера не понят: нужно имя или адрес машины, можно с :порт"},
        {"127.0.0.1", "anna bell", "", Ctl::ServerQuick,
         "Имя на сервере: латинские буквы, цифры, - и _, не длиннее 32"},
        {"127.0.0.1", "anna", "ABC", Ctl::ServerEnter, "Код друга — шесть латинских букв"},
        {"127.0.0.1", "anna", "ABCDЕF", Ctl::ServerEnter, "Код друга — шесть латинских букв"},
    };
    for (const auto& c : cases) {
        side.t.type(Ctl::ServerAddress, c.address);
        side.t.type(Ctl::ServerUser, c.user);
        side.t.type(Ctl::ServerCode, c.code);
        side.t.click(c.button);
        EXPECT_EQ(side.status(), c.status) << c.address << " " << c.user << " " << c.code;
    }
    // A server no one runs: said once the connection fails, and the window goes on meanwhile.
    side.t.type(Ctl::ServerAddress, "127.0.0.1:" + std::to_string(nobody));
    side.t.type(Ctl::ServerCode, " abcdef ");
    side.t.click(Ctl::ServerEnter);
    EXPECT_EQ(side.status(), "Входим в игру ABCDEF…");
    // The box may change while the connection is tried: the line names the server called.
    side.t.type(Ctl::ServerAddress, "no such:host");
    EXPECT_TRUE(waitFor([&] {
        return side.status() == "Нет связи с сервером nats://127.0.0.1:" + std::to_string(nobody);
    })) << side.status();

    // Esc goes back a screen at a time, and nothing of it was a move of the game.
    QTest::keyClick(&side.t.form(), Qt::Key_Escape);
    EXPECT_TRUE(side.t.shown(Ctl::NetHost));
    QTest::keyClick(&side.t.form(), Qt::Key_Escape);
    EXPECT_TRUE(side.t.shown(Ctl::Newgame));
    EXPECT_EQ(side.record.launchScript(), "pace script\n");
}

// A server that takes the connection and never speaks: the client waits out its connect
// timeout on the worker's thread, and the window goes on meanwhile.
TEST(QtServerWindow, AServerThatNeverAnswersNeverHoldsTheWindow) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ServerSide side;
    side.toServer("127.0.0.1:" + std::to_string(silent.serverPort()), "anna");
    side.t.click(Ctl::ServerCreate);
    EXPECT_EQ(side.status(), "Создаём игру…");
    // Another name makes another client; the first is let go without waiting for it.
    for (const char* name : {"boris", "vera"}) {
        QElapsedTimer clock;
        clock.start();
        side.t.type(Ctl::ServerUser, name);
        side.t.click(Ctl::ServerQuick);
        EXPECT_LT(clock.elapsed(), 500) << name;
        EXPECT_EQ(side.status(), "Ищем соперника…");
    }
    // Only the client of the name on the screen says how its connection ended.
    EXPECT_TRUE(waitFor([&] { return side.status().rfind("Нет связи с сервером", 0) == 0; }))
        << side.status();
}

TEST(QtServerWindow, TheServerAndNameAreKeptButNeverThePassword) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder config;
    const QString file = QString::fromStdString(config.path() + "/dolmir.ini");
    const std::string address = "127.0.0.1:" + std::to_string(freePort());
    {
        QSettings settings(file, QSettings::IniFormat);
        ServerSide side(&settings);
        side.toServer(address, "anna");
        side.t.type(Ctl::ServerPassword, "secret-word");
        side.t.click(Ctl::ServerCreate);
    }
    const std::string kept = readFile(file.toStdString());
    EXPECT_NE(kept.find("anna"), std::string::npos) << kept;
    EXPECT_NE(kept.find(address), std::string::npos) << kept;
    EXPECT_EQ(kept.find("secret-word"), std::string::npos) << kept;

    QSettings settings(file, QSettings::IniFormat);
    ServerSide again(&settings);
    again.t.click(Ctl::NetGame);
    again.t.click(Ctl::NetServer);
    EXPECT_EQ(again.t.shownText(Ctl::ServerUser), "anna");
    EXPECT_EQ(again.t.shownText(Ctl::ServerAddress), address);
    EXPECT_EQ(again.t.shownText(Ctl::ServerPassword), "");
}

TEST(QtServerWindow, AMatchMadeAndJoinedByItsCodeIsFoughtToItsEndOnBothWindows) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    ServerSide host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest, server));
    ASSERT_NO_FATAL_FAILURE(toClasses(host, guest));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(host, guest));
    for (ServerSide* side : {&host, &guest}) {
        EXPECT_EQ(side->netView().hero, 0);
        EXPECT_TRUE(side->s().winnerShown);
        EXPECT_EQ(side->status(), "");
    }
    // Each window's record of the match replays alone to the state it ended in.
    for (const ServerSide* side : {&host, &guest}) ASSERT_NO_FATAL_FAILURE(replaysAlone(*side));
}

// The longest names, of letters of three bytes, typed in turn over and over: the log passes its
// bound of bytes long before its bound of acts, and the match ends as a draw on both windows,
// as the referee ends it.
TEST(QtServerWindow, AMatchWhoseLogGrowsToItsBoundsEndsAsADrawOnBothWindows) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    ServerSide host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest, server));
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    const std::string draw = "Матч слишком долгий: ничья";
    const std::size_t longest = LogBounds{}.bytes / (3 * kEditMaxLength) + 1;
    std::size_t typed = 0;
    for (; host.status() != draw; ++typed) {
        ASSERT_LE(typed, longest) << host.status();
        const size_t seat = typed % 2;
        std::string name;
        for (size_t i = 0; i < kEditMaxLength; ++i) name += typed % 4 < 2 ? "€" : "₽";
        (seat == 0 ? host : guest).t.type(seat == 0 ? Ctl::EditName1 : Ctl::EditName2, name);
        ASSERT_NO_FATAL_FAILURE(
            synced(host, guest, [&](const GameState& s) { return s.editName[seat] == name; }));
    }
    // Each name took its place in the log: the last reached the bound, and none before it.
    EXPECT_GE(typed, longest - 1);
    EXPECT_TRUE(waitFor([&] { return guest.status() == draw; })) << guest.status();
    for (ServerSide* side : {&host, &guest}) {
        EXPECT_EQ(side->netView().hero, 0);
        EXPECT_EQ(side->s().screen, Screen::Nicknames);
    }
}

TEST(QtServerWindow, EachPlayerBeginsWithTheirOwnNicknameAndKeepsNothingOfTheOthers) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    const KeptSettings hostKept{{"Алый", "Гость хозяина"}, {false, true}, 2};
    const KeptSettings guestKept{{"Синий", "Гость гостя"}, {true, false}, 0};
    SettingsFile hostFile, guestFile;
    writeSettings(hostFile.settings(), hostKept);
    writeSettings(guestFile.settings(), guestKept);
    ServerSide host(&hostFile.settings()), guest(&guestFile.settings());
    keepSettings(host.t.form().session(), hostFile.settings());
    keepSettings(guest.t.form().session(), guestFile.settings());
    ASSERT_NO_FATAL_FAILURE(meet(host, guest, server));
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) {
        return s.screen == Screen::Nicknames && s.editName[0] == "Алый" && s.editName[1] == "Синий";
    });
    host.t.click(Ctl::Savenames);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Classes; });
    // Each name is a move of its own side's, in both records.
    for (ServerSide* side : {&host, &guest}) {
        const std::string record = side->record0();
        EXPECT_NE(record.find("\ntype EditName1 Алый\n"), std::string::npos) << record;
        EXPECT_NE(record.find("\ntype EditName2 Синий\n"), std::string::npos) << record;
    }
    EXPECT_EQ(hostFile.read(), hostKept);
    EXPECT_EQ(guestFile.read(), guestKept);
}

// A server given other users for a moment: the C client gives each window's connection up
// for good once it is refused twice on calling again. Each window says its connection is lost,
// and once the server takes the players back the match goes on where it stood.
TEST(QtServerWindow, AServerThatRefusedThePlayersForAMomentHasTheMatchGoOnOnBothWindows) {
    InFolder here({"mag.bmp", "Var.bmp"});
    const std::string players = "anna anna-secret\nboris boris-secret\n";
    NatsServer server(players, "referee-secret");
    RefereeProcess referee(server, "referee");
    ServerSide host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest, server));
    ASSERT_NO_FATAL_FAILURE(toClasses(host, guest));
    ASSERT_TRUE(server.reloadUsers("", "referee-secret"));
    const std::string lost =
        "Игра " + host.netView().code + ": связь с сервером потеряна, соединяемся снова…";
    EXPECT_TRUE(waitFor([&] { return host.status() == lost && guest.status() == lost; }, 20000))
        << host.status() << " / " << guest.status();
    ASSERT_TRUE(waitFor([&] { return server.refusals() >= 4; }, 20000)) << server.refusals();
    ASSERT_TRUE(server.reloadUsers(players, "referee-secret"));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(host, guest));
    for (const ServerSide* side : {&host, &guest}) ASSERT_NO_FATAL_FAILURE(replaysAlone(*side));
}

TEST(QtServerWindow, APlayerWhoseWindowClosedComesBackByTheCodeAndPlaysOn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    ServerSide host;
    auto guest = std::make_unique<ServerSide>();
    ASSERT_NO_FATAL_FAILURE(meet(host, *guest, server));
    ASSERT_NO_FATAL_FAILURE(toClasses(host, *guest));
    const std::string code = host.netView().code;
    guest.reset();
    // The host plays on alone as far as its own decisions go.
    host.t.select(Ctl::ChooseHero1, 2);
    ASSERT_TRUE(waitFor([&] { return host.s().classChoice[0] == 2; }));

    ServerSide back;
    back.toServer(urlOf(server), "boris");
    back.t.type(Ctl::ServerCode, code);
    back.t.click(Ctl::ServerEnter);
    synced(host, back, [](const GameState& s) { return s.classChoice[0] == 2; });
    EXPECT_EQ(back.netView().hero, 2);
    EXPECT_EQ(back.s().editName[1], "Синий");
    back.t.select(Ctl::ChooseHero2, 3);
    synced(host, back, [](const GameState& s) { return s.classChoice[1] == 3; });
    // Someone else is no player of it, and is told of it as of a code that has no match.
    ServerSide stranger;
    stranger.toServer(urlOf(server), "carl");
    stranger.t.type(Ctl::ServerCode, code);
    stranger.t.click(Ctl::ServerEnter);
    EXPECT_TRUE(waitFor([&] { return stranger.status() == "Игры с таким кодом нет"; }))
        << stranger.status();
    EXPECT_EQ(stranger.netView().hero, 0);
}

// Both windows act in turn a few times in the battle, and stop on hero 1's turn.
void someActs(ServerSide& one, ServerSide& two) {
    for (int acts = 0; acts < 6 || one.s().turn() != Hero::one(); ++acts) {
        ServerSide& actor = one.s().turn() == Hero::one() ? one : two;
        const std::size_t logBefore = one.s().log.size();
        actor.t.click(Ctl::Nogi);
        ASSERT_NO_FATAL_FAILURE(
            synced(one, two, [logBefore](const GameState& s) { return s.log.size() > logBefore; }));
        ASSERT_EQ(one.s().screen, Screen::Battle);
    }
}

// A new window on the records of a window killed in a match offers to go back to it.
void offersToGoBack(ServerSide& back) {
    back.record.offerUnfinishedGame();
    ASSERT_TRUE(back.t.shown(Ctl::Resume));
    EXPECT_EQ(back.t.shownText(Ctl::Resume), "Вернуться в игру");
    back.t.click(Ctl::Resume);
}

TEST(QtServerWindow, EitherPlayerKilledMidBattleIsOfferedToGoBackAndBothPlayToTheEnd) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    for (const int killed : {1, 2}) {
        SCOPED_TRACE("hero " + std::to_string(killed) + "'s window killed");
        TestFolder records;
        const std::string user = killed == 1 ? "anna" : "boris";
        auto one = std::make_unique<ServerSide>(nullptr, net::NetMatch::kGraceMs,
                                                killed == 1 ? records.path() : "");
        auto two = std::make_unique<ServerSide>(nullptr, net::NetMatch::kGraceMs,
                                                killed == 2 ? records.path() : "");
        ASSERT_NO_FATAL_FAILURE(meet(*one, *two, server));
        const std::string code = one->netView().code;
        ASSERT_NO_FATAL_FAILURE(toClasses(*one, *two));
        ASSERT_NO_FATAL_FAILURE(toBattle(*one, *two));
        ASSERT_NO_FATAL_FAILURE(someActs(*one, *two));
        std::unique_ptr<ServerSide>& gone = killed == 1 ? one : two;
        ServerSide& stays = killed == 1 ? *two : *one;
        const std::string record = gone->record0();
        EXPECT_NE(record.find("# the way back to the game: server " + urlOf(server) + " user " +
                              user + " code " + code + "\n"),
                  std::string::npos)
            << record;
        gone.reset();

        ServerSide back(nullptr, net::NetMatch::kGraceMs, records.path());
        ASSERT_NO_FATAL_FAILURE(offersToGoBack(back));
        // The server screen, filled in as it was, and the code joined at once.
        EXPECT_EQ(back.t.shownText(Ctl::ServerAddress), urlOf(server));
        EXPECT_EQ(back.t.shownText(Ctl::ServerUser), user);
        EXPECT_EQ(back.t.shownText(Ctl::ServerCode), code);
        EXPECT_EQ(back.status(), "Входим в игру " + code + "…");
        ASSERT_NO_FATAL_FAILURE(synced(stays, back, [&](const GameState& s) {
            return s.screen == Screen::Battle && s.log == stays.s().log;
        }));
        EXPECT_EQ(back.netView().hero, killed);
        EXPECT_EQ(back.netView().code, code);
        EXPECT_EQ(back.t.shownText(Ctl::Resume), "Продолжить игру");
        ServerSide& hero1 = killed == 1 ? back : stays;
        ServerSide& hero2 = killed == 1 ? stays : back;
        ASSERT_NO_FATAL_FAILURE(fightToTheEnd(hero1, hero2));
        // The record of the match come back to, from the log's start, took the killed one's
        // place and replays alone.
        ASSERT_EQ(namesIn(records.path()).size(), 1u);
        ASSERT_NO_FATAL_FAILURE(replaysAlone(back));
        // The match ended: it is not offered again.
        ServerSide later(nullptr, net::NetMatch::kGraceMs, records.path());
        later.record.offerUnfinishedGame();
        EXPECT_FALSE(later.t.shown(Ctl::Resume));
    }
}

TEST(QtServerWindow, APlayerComingBackToAServerWithPasswordsIsAskedForIt) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server("anna anna-secret\nboris boris-secret\n", "referee-secret");
    RefereeProcess referee(server, "referee");
    TestFolder records;
    ServerSide host;
    auto guest = std::make_unique<ServerSide>(nullptr, net::NetMatch::kGraceMs, records.path());
    ASSERT_NO_FATAL_FAILURE(meet(host, *guest, server));
    const std::string code = host.netView().code;
    ASSERT_NO_FATAL_FAILURE(toClasses(host, *guest));
    // The password is in no record.
    EXPECT_EQ(guest->record0().find("boris-secret"), std::string::npos);
    guest.reset();

    ServerSide back(nullptr, net::NetMatch::kGraceMs, records.path());
    ASSERT_NO_FATAL_FAILURE(offersToGoBack(back));
    EXPECT_TRUE(waitFor([&] { return back.status() == "Введите пароль и нажмите «Войти»"; }))
        << back.status();
    EXPECT_EQ(back.t.shownText(Ctl::ServerCode), code);
    EXPECT_EQ(back.netView().hero, 0);
    back.t.type(Ctl::ServerPassword, "boris-secret");
    back.t.click(Ctl::ServerEnter);
    ASSERT_NO_FATAL_FAILURE(synced(host, back, [](const GameState& s) {
        return s.screen == Screen::Classes && s.editName[1] == "Синий";
    }));
    EXPECT_EQ(back.netView().hero, 2);
    back.t.select(Ctl::ChooseHero2, 3);
    synced(host, back, [](const GameState& s) { return s.classChoice[1] == 3; });
}

// The grace a test gives a player gone: long enough that the countdown is seen under any load.
constexpr int kTestGraceMs = 3000;

// A window whose other player has gone: the status line counts down once that player has been
// silent a while, and the host-and-join choice comes when the count is over.
void waitsThenChooses(ServerSide& left) {
    const std::string code = left.netView().code;
    EXPECT_TRUE(waitFor(
        [&] {
            return left.status().rfind("Игра " + code + ": соперник не на связи, ждём его ещё ",
                                       0) == 0;
        },
        12000))
        << left.status();
    EXPECT_TRUE(waitFor([&] { return left.t.shown(Ctl::NetTakeWin); }, 12000)) << left.status();
    EXPECT_EQ(left.status(), "Соперник не вернулся: заберите победу или доиграйте с «Бойцом»");
    EXPECT_TRUE(left.t.shown(Ctl::NetComputer));
    EXPECT_FALSE(left.t.enabled(Ctl::Golova)) << "the game waits for the choice";
}

TEST(QtServerWindow, TheOneLeftAloneIsOfferedTheWinUntilTheOtherComesBack) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    ServerSide host(nullptr, kTestGraceMs);
    auto guest = std::make_unique<ServerSide>(nullptr, kTestGraceMs);
    ASSERT_NO_FATAL_FAILURE(meet(host, *guest, server));
    ASSERT_NO_FATAL_FAILURE(toClasses(host, *guest));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, *guest));
    const std::string code = host.netView().code;
    EXPECT_EQ(host.status().rfind("Игра " + code + ": ", 0), 0u) << host.status();
    guest.reset();
    ASSERT_NO_FATAL_FAILURE(waitsThenChooses(host));

    // The other comes back before the choice is made: the game goes on as it was.
    guest = std::make_unique<ServerSide>(nullptr, kTestGraceMs);
    guest->toServer(urlOf(server), "boris");
    guest->t.type(Ctl::ServerCode, code);
    guest->t.click(Ctl::ServerEnter);
    EXPECT_TRUE(waitFor([&] { return !host.t.shown(Ctl::NetTakeWin); }, 8000)) << host.status();
    EXPECT_EQ(host.status().rfind("Игра " + code + ": ", 0), 0u) << host.status();
    synced(host, *guest, [](const GameState& s) { return s.screen == Screen::Battle; });
    // A few acts: the win is taken in the middle of the battle.
    for (int acts = 0; acts < 4 && host.s().screen == Screen::Battle; ++acts) {
        ServerSide& actor = host.s().turn() == Hero::one() ? host : *guest;
        const std::size_t logBefore = host.s().log.size();
        actor.t.click(Ctl::Nogi);
        synced(host, *guest, [logBefore](const GameState& s) { return s.log.size() > logBefore; });
    }
    ASSERT_EQ(host.s().screen, Screen::Battle);

    // Gone again: the host takes the win, as after a battle, and may play through a server
    // again.
    guest.reset();
    ASSERT_NO_FATAL_FAILURE(waitsThenChooses(host));
    host.t.click(Ctl::NetTakeWin);
    EXPECT_EQ(host.s().screen, Screen::MainMenu);
    EXPECT_EQ(host.t.shownText(Ctl::Label5), "Алый выиграл! Поздравляем его со славной победой!");
    EXPECT_EQ(host.netView().hero, 0);
    EXPECT_EQ(host.status(), "");
    ASSERT_NO_FATAL_FAILURE(tookTheWin(host, 2));
    host.t.click(Ctl::NetGame);
    EXPECT_TRUE(host.t.shown(Ctl::NetServer));
}

TEST(QtServerWindow, TheOneLeftAloneMayHandTheOtherHeroToTheComputer) {
    InFolder here({"mag.bmp", "Var.bmp"});
    NatsServer server;
    RefereeProcess referee(server, "referee");
    auto host = std::make_unique<ServerSide>(nullptr, kTestGraceMs);
    ServerSide guest(nullptr, kTestGraceMs);
    ASSERT_NO_FATAL_FAILURE(meet(*host, guest, server));
    ASSERT_NO_FATAL_FAILURE(toClasses(*host, guest));
    ASSERT_NO_FATAL_FAILURE(toBattle(*host, guest));
    host.reset();
    ASSERT_NO_FATAL_FAILURE(waitsThenChooses(guest));
    // The server itself goes: nothing is known of the other player now, and the choice stays.
    server.killFirst();
    EXPECT_FALSE(waitFor([&] { return !guest.t.shown(Ctl::NetTakeWin); }, 1500));
    EXPECT_EQ(guest.status(), "Соперник не вернулся: заберите победу или доиграйте с «Бойцом»");
    guest.t.click(Ctl::NetComputer);
    // The battle goes on on this machine alone, the server told nothing of it.
    ASSERT_NO_FATAL_FAILURE(guestPlaysOutWithTheComputer(guest));
    ASSERT_NO_FATAL_FAILURE(replaysAlone(guest));
}

}  // namespace
}  // namespace dolmir
