// net_window_test.cpp: two game windows in one process playing over 127.0.0.1: the network
// screen, each side's controls, the status line, a dropped connection and a player left alone.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>

#include "game/state_dump.h"
#include "qt/in_folder.h"
#include "qt/net_side.h"
#include "qt/record_files.h"
#include "qt/settings_file.h"
#include "qt_target.h"
#include "qtwindow/kept_settings.h"
#include "qtwindow/net_play.h"
#include "qtwindow/unfinished_game.h"
#include "qtwindow/window_record.h"
#include "shell/routes.h"
#include "shell/screens.h"

namespace dolmir {
namespace {

// A line between the guest and the host that the test can cut, and keep cut for a while, or hold
// one way: the guest calls it, and each call is carried on to the host.
class CutLine : public QObject {
  public:
    enum class Way { ToHost, ToGuest };
    explicit CutLine(std::uint16_t hostPort) : hostPort_(hostPort) {
        connect(&server_, &QTcpServer::newConnection, this, [this] { carry(); });
        open();
    }
    std::uint16_t port() const { return port_; }
    // Every connection through the line drops, and no new one gets through until open().
    void cut() {
        server_.close();
        for (auto& p : pairs_) {
            p.first->abort();
            p.second->abort();
        }
        pairs_.clear();
    }
    void open() {
        ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, port_));
        port_ = server_.serverPort();
    }
    // What one side says waits in the line, the connection up, until release().
    void hold(Way way) { held_ = way; }
    void release() {
        held_.reset();
        for (auto& p : pairs_) {
            if (p.first && p.second) {
                p.second->write(p.first->readAll());
                p.first->write(p.second->readAll());
            }
        }
    }

  private:
    void carry() {
        while (QTcpSocket* in = server_.nextPendingConnection()) {
            auto* out = new QTcpSocket(this);
            in->setParent(this);
            out->connectToHost(QHostAddress::LocalHost, hostPort_);
            connect(in, &QTcpSocket::readyRead, out, [this, in, out] {
                if (held_ != Way::ToHost)
                    out->write(in->readAll());
            });
            connect(out, &QTcpSocket::readyRead, in, [this, in, out] {
                if (held_ != Way::ToGuest)
                    in->write(out->readAll());
            });
            connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
            connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
            pairs_.emplace_back(in, out);
        }
    }

    QTcpServer server_;
    std::uint16_t hostPort_;
    std::uint16_t port_ = 0;
    std::list<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> pairs_;
    std::optional<Way> held_;
};

// One machine's game, on free ports, waiting `graceMs` for a dropped connection.
struct LanSide : Side {
    explicit LanSide(int graceMs = net::NetMatch::kGraceMs, QSettings* settings = nullptr,
                     std::string records = {})
        : Side(NetPlay::Options{.port = 0,
                                .lanPort = 0,
                                .graceMs = graceMs,
                                .announce = false,
                                .settings = settings},
               std::move(records)) {}
};

// A machine's game launched as the game is, with the settings its player left in `file`.
struct KeepingSide : LanSide {
    KeepingSide(SettingsFile& file, const KeptSettings& kept) : LanSide(1500, &file.settings()) {
        writeSettings(file.settings(), kept);
        keepSettings(t.form().session(), file.settings());
    }
};

// The host waits on a free port.
void hostWaits(Side& host) {
    host.t.click(Ctl::NetGame);
    ASSERT_TRUE(host.t.shown(Ctl::NetHost));
    host.t.click(Ctl::NetHost);
    ASSERT_NE(host.net.hostPort(), 0);
    EXPECT_TRUE(host.status().starts_with("Ждём соперника: адрес ")) << host.status();
    EXPECT_TRUE(host.status().ends_with(", порт " + std::to_string(host.net.hostPort())));
    const std::uint16_t port = host.net.hostPort();
    host.t.click(Ctl::NetHost);
    EXPECT_EQ(host.net.hostPort(), port) << "a second click keeps waiting where the first did";
}

// The guest joins the host at `port` (the host's own, or a line's to it).
void guestJoins(Side& host, Side& guest, std::uint16_t port) {
    guest.t.click(Ctl::NetGame);
    guest.t.type(Ctl::NetAddress, "127.0.0.1:" + std::to_string(port));
    guest.t.click(Ctl::NetJoin);
    EXPECT_EQ(guest.status(), "Соединяемся с 127.0.0.1:" + std::to_string(port) + "…");
    ASSERT_TRUE(waitFor([&] {
        return host.s().screen == Screen::Gold && guest.s().screen == Screen::Gold;
    })) << host.status()
        << " / " << guest.status() << " / " << int(host.s().screen);
}

void meet(Side& host, Side& guest) {
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, guest, host.net.hostPort()));
}

// Whether the window lets its player use each of the controls.
std::vector<bool> usable(const Side& side, std::initializer_list<Ctl> cs) {
    std::vector<bool> out;
    for (Ctl c : cs) out.push_back(side.t.enabled(c));
    return out;
}

// Plays from the gold to the battle: host hero 1 "Алый", a killer by gaze of strength; guest hero 2
// "Синий", the first class, of agility; one artifact each. Checks each screen's controls.
void toBattle(Side& host, Side& guest) {
    // The gold is the host's: the guest's click does nothing.
    EXPECT_EQ(usable(host, {Ctl::gold200, Ctl::gold500}), (std::vector<bool>{true, true}));
    EXPECT_EQ(usable(guest, {Ctl::gold200, Ctl::gold500}), (std::vector<bool>{false, false}));
    EXPECT_EQ(host.status(), "Ваш ход");
    EXPECT_EQ(guest.status(), "Ход соперника");
    guest.t.click(Ctl::gold500);
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    EXPECT_EQ(host.s().p1.dengi, 200);

    const auto nicknames = {Ctl::EditName1, Ctl::EditName2, Ctl::Computer1, Ctl::Computer2,
                            Ctl::Savenames};
    EXPECT_EQ(usable(host, nicknames), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(usable(guest, nicknames), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(guest.status(), "Ваш ход; дальше игру ведёт соперник");
    // The keyboard comes to each side's first control that is its own.
    EXPECT_EQ(host.t.form().focusWidget(), host.t.form().widget(Ctl::EditName1));
    EXPECT_EQ(guest.t.form().focusWidget(), guest.t.form().widget(Ctl::EditName2));
    host.t.type(Ctl::EditName1, "Алый");
    guest.t.type(Ctl::EditName2, "Синий");
    synced(host, guest,
           [](const GameState& s) { return s.editName[1] == "Синий" && s.editName[0] == "Алый"; });
    EXPECT_EQ(host.t.shownText(Ctl::EditName2), "Синий") << "the other's name shows as it comes";
    host.t.click(Ctl::Savenames);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Classes; });

    const auto classes = {Ctl::ChooseHero1, Ctl::ChooseHero2, Ctl::Saveclases};
    EXPECT_EQ(usable(host, classes), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(usable(guest, classes), (std::vector<bool>{false, true, false}));
    host.t.select(Ctl::ChooseHero1, 5);
    guest.t.select(Ctl::ChooseHero2, 0);
    synced(host, guest, [](const GameState& s) {
        return s.classChoice == std::array<int, 2>{5, 0};
    });
    host.t.click(Ctl::Saveclases);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Training; });

    const auto training = {Ctl::SilaProkachka1, Ctl::LovkProkachka2};
    EXPECT_EQ(usable(host, training), (std::vector<bool>{true, false}));
    EXPECT_EQ(usable(guest, training), (std::vector<bool>{false, true}));
    for (int i = 0; i < 20; ++i) {
        host.t.click(Ctl::SilaProkachka1);
        guest.t.click(Ctl::LovkProkachka2);
    }
    synced(host, guest, [](const GameState& s) { return s.ochki1 == 0 && s.ochki2 == 0; });
    ASSERT_TRUE(guest.t.shown(Ctl::KonecProkachka));
    EXPECT_FALSE(guest.t.enabled(Ctl::KonecProkachka));
    host.t.click(Ctl::KonecProkachka);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Shop; });

    // Hero 1's shop is the host's; hero 2's the guest's.
    EXPECT_EQ(usable(host, {Ctl::Art1, Ctl::KonecShop1}), (std::vector<bool>{true, true}));
    EXPECT_EQ(usable(guest, {Ctl::Art1, Ctl::KonecShop1}), (std::vector<bool>{false, false}));
    host.t.click(Ctl::Art3);
    host.t.click(Ctl::KonecShop1);
    synced(host, guest, [](const GameState& s) { return s.shopper() == Hero::two(); });
    EXPECT_EQ(usable(host, {Ctl::Art1, Ctl::KonecShop1}), (std::vector<bool>{false, false}));
    EXPECT_EQ(usable(guest, {Ctl::Art1, Ctl::KonecShop1}), (std::vector<bool>{true, true}));
    guest.t.click(Ctl::Art9);
    guest.t.click(Ctl::KonecShop1);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Battle; });
}

// The side whose hero is to act hits, and both see it.
void act(Side& host, Side& guest, Ctl zone) {
    Side& actor = host.s().turn() == Hero::one() ? host : guest;
    const std::size_t logBefore = host.s().log.size();
    actor.t.click(zone);
    synced(host, guest, [logBefore](const GameState& s) { return s.log.size() > logBefore; });
}

TEST(QtNetWindow, OnlyTheGamesOwnWindowOffersIt) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget replayWindow;
    EXPECT_FALSE(replayWindow.shown(Ctl::NetGame));
    LanSide side;
    ASSERT_TRUE(side.t.shown(Ctl::NetGame));
    EXPECT_EQ(side.t.shownText(Ctl::NetGame), "Игра по сети");
    side.t.click(Ctl::NetGame);
    for (Ctl c : kNetScreen) EXPECT_TRUE(side.t.shown(c)) << controlName(c);
    for (Ctl c : kMainMenu) EXPECT_FALSE(side.t.shown(c)) << controlName(c);
    side.t.type(Ctl::NetAddress, "no such:host");
    side.t.click(Ctl::NetJoin);
    EXPECT_EQ(side.status(), "Адрес не понят: нужно имя или адрес машины, можно с :порт");
    side.t.click(Ctl::NetBack);
    EXPECT_TRUE(side.t.shown(Ctl::Newgame));
    EXPECT_FALSE(side.t.shown(Ctl::NetStatus));
    // Neither way is a move: nothing was recorded, no game was begun.
    EXPECT_EQ(side.record.launchScript(), "pace script\n");
    EXPECT_TRUE(namesIn(side.folder.path()).empty());
}

TEST(QtNetWindow, AGameFromHostAndJoinThroughTheBattleWithEachSidesControlsAndRecords) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host, guest;
    // A game played on the host before: the network game starts from a fresh state anyway.
    host.t.type(Ctl::EditName1, "Прежний");
    ASSERT_EQ(host.s().editName[0], "Прежний");
    meet(host, guest);
    EXPECT_EQ(host.netView().hero, 1);
    EXPECT_EQ(guest.netView().hero, 2);
    EXPECT_EQ(host.s().editName[0], "Player1");
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));

    // Each side's battle buttons are its own hero's; the zones are the side's whose turn it is.
    EXPECT_FALSE(host.t.enabled(Ctl::B7));
    EXPECT_FALSE(guest.t.enabled(Ctl::A7));
    for (int acts = 0; acts < 20; ++acts) {
        const bool hostsTurn = host.s().turn() == Hero::one();
        ASSERT_EQ(host.t.enabled(Ctl::Golova), hostsTurn);
        ASSERT_EQ(guest.t.enabled(Ctl::Golova), !hostsTurn);
        ASSERT_EQ(host.status(), hostsTurn ? "Ваш ход" : "Ход соперника");
        ASSERT_EQ(guest.status(), hostsTurn ? "Ход соперника" : "Ваш ход");
        ASSERT_NO_FATAL_FAILURE(act(host, guest, Ctl::Nogi));
    }
    EXPECT_EQ(guest.t.shownText(Ctl::Memo1), host.t.shownText(Ctl::Memo1))
        << "the other hero's acts show as they come";

    // Each side's record replays alone to the game both played.
    for (Side* side : {&host, &guest}) {
        const std::string record = side->record0();
        EXPECT_EQ(record.find("Прежний"), std::string::npos) << "the game before is no part of it";
        const std::optional<GameState> replayed = playRecord(record);
        ASSERT_TRUE(replayed);
        EXPECT_EQ(dumpState(*replayed), dumpState(host.s()));
        // Left under way, it is never offered to be taken up again alone: half of it was the
        // other player's; the guest's only to go back to its host. The same moves without the
        // record's mark would be.
        const std::string name = namesIn(side->folder.path()).at(0);
        TestFolder later, unmarked;
        writeFile(later.path() + "/" + name, record);
        const std::optional<UnfinishedGame> found = findUnfinishedGame(later.path());
        EXPECT_EQ(found.has_value(), side == &guest);
        EXPECT_TRUE(!found || found->wayBack);
        std::string alone = record;
        alone.erase(alone.find(std::string(kTwoMachinesMark) + "\n"),
                    std::string(kTwoMachinesMark).size() + 1);
        writeFile(unmarked.path() + "/" + name, alone);
        EXPECT_TRUE(findUnfinishedGame(unmarked.path()));
    }
}

TEST(QtNetWindow, ADroppedConnectionCountsDownAndComesBack) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host, guest;
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    CutLine line(host.net.hostPort());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, guest, line.port()));
    line.cut();
    const auto counting = [](const Side& s) {
        return s.status().starts_with("Связь потеряна: ждём соперника ещё ") &&
               s.status().ends_with(" с");
    };
    // The guest has not played yet: the host is not held for it, and waits for a guest again as
    // it did at first, that one or another; the guest counts down for its host.
    const auto waiting = [](const Side& s) {
        return s.status().starts_with("Ждём соперника: адрес ");
    };
    ASSERT_TRUE(waitFor([&] { return waiting(host) && counting(guest); }))
        << host.status() << " / " << guest.status();
    EXPECT_TRUE(guest.status().find(" 90 с") != std::string::npos ||
                guest.status().find(" 89 с") != std::string::npos)
        << guest.status();
    EXPECT_FALSE(host.t.shown(Ctl::NetTakeWin));
    // A move of the host meanwhile reaches the guest once the line is back.
    host.t.click(Ctl::gold300);
    line.open();
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    EXPECT_EQ(guest.s().p2.dengi, 300);
    EXPECT_EQ(guest.status(), "Ваш ход; дальше игру ведёт соперник");
    EXPECT_FALSE(guest.t.shown(Ctl::NetTakeWin));
    // Each record says where the connection dropped and came back, in lines the replay passes
    // over: it still replays alone to the game.
    for (Side* side : {&host, &guest}) {
        const std::string record = side->record0();
        EXPECT_NE(record.find("\n# the connection dropped: "), std::string::npos) << record;
        EXPECT_NE(record.find("\n# the connection is back\n"), std::string::npos) << record;
        const std::optional<GameState> replayed = playRecord(record);
        ASSERT_TRUE(replayed);
        EXPECT_EQ(dumpState(*replayed), dumpState(host.s()));
    }
}

// The host and the guest meet through a line the test may hold.
void meetThrough(Side& host, Side& guest, std::unique_ptr<CutLine>& line) {
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    line = std::make_unique<CutLine>(host.net.hostPort());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, guest, line->port()));
}

TEST(QtNetWindow, AGuestsMoveSaysItWaitsUntilTheHostHasPutItInOrder) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host, guest;
    std::unique_ptr<CutLine> line;
    ASSERT_NO_FATAL_FAILURE(meetThrough(host, guest, line));
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    ASSERT_EQ(guest.status(), "Ваш ход; дальше игру ведёт соперник");
    // The host's answer waits in the line: the guest's name is proposed, not yet carried out.
    line->hold(CutLine::Way::ToGuest);
    guest.t.type(Ctl::EditName2, "Синий");
    EXPECT_EQ(guest.status(), "Ждём соперника");
    ASSERT_TRUE(waitFor([&] { return host.s().editName[1] == "Синий"; }));
    EXPECT_EQ(guest.s().editName[1], "Player2");
    EXPECT_EQ(guest.status(), "Ждём соперника");
    line->release();
    ASSERT_TRUE(waitFor([&] { return guest.s().editName[1] == "Синий"; }));
    EXPECT_EQ(guest.status(), "Ваш ход; дальше игру ведёт соперник");
}

TEST(QtNetWindow, ABattleActSaysItWaitsForTheOtherSideUntilItIsCarriedOut) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host, guest;
    std::unique_ptr<CutLine> line;
    ASSERT_NO_FATAL_FAILURE(meetThrough(host, guest, line));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));
    // An act of each side, the other's answer (its secret) held back meanwhile.
    std::set<int> acted;
    for (int acts = 0; acts < 40 && acted.size() < 2; ++acts) {
        const Hero turn = host.s().turn();
        const bool hosts = turn == Hero::one();
        Side& actor = hosts ? host : guest;
        SCOPED_TRACE(hosts ? "the host acts" : "the guest acts");
        const std::size_t logBefore = host.s().log.size();
        line->hold(hosts ? CutLine::Way::ToHost : CutLine::Way::ToGuest);
        actor.t.click(Ctl::Nogi);
        EXPECT_EQ(actor.status(), "Ждём соперника");
        EXPECT_EQ(actor.s().log.size(), logBefore) << "the act waits for the other side";
        line->release();
        synced(host, guest, [logBefore](const GameState& s) { return s.log.size() > logBefore; });
        if (host.s().screen != Screen::Battle)
            break;
        EXPECT_EQ(actor.status(), host.s().turn() == turn ? "Ваш ход" : "Ход соперника");
        acted.insert(turn.index());
    }
    EXPECT_EQ(acted.size(), 2u);
}

// What the host's player and the guest's left from their games on their own machines.
const KeptSettings kHostKept{{"Алый", "Гость хозяина"}, {false, true}, 2};
const KeptSettings kGuestKept{{"Синий", "Гость гостя"}, {true, false}, 0};

// The host and the guest, each with their own kept settings, meet and reach the class choice:
// each side has typed its own kept nickname into its own hero's box, and the other has it.
void namedByTheirOwn(KeepingSide& host, KeepingSide& guest) {
    EXPECT_EQ(host.s().editName, kHostKept.names);
    EXPECT_EQ(guest.s().computerBox, kGuestKept.computer);
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    host.t.click(Ctl::gold200);
    synced(host, guest, [](const GameState& s) {
        return s.screen == Screen::Nicknames && s.editName[0] == "Алый" && s.editName[1] == "Синий";
    });
    EXPECT_EQ(host.t.shownText(Ctl::EditName1), "Алый");
    EXPECT_EQ(host.t.shownText(Ctl::EditName2), "Синий");
    EXPECT_EQ(guest.t.shownText(Ctl::EditName2), "Синий");
    EXPECT_EQ(guest.t.shownText(Ctl::Computer1), host.t.shownText(Ctl::Computer1));
    host.t.click(Ctl::Savenames);
    synced(host, guest, [](const GameState& s) { return s.screen == Screen::Classes; });
    // Each name is a move of its own side's, in both records, which replay alone.
    for (Side* side : {static_cast<Side*>(&host), static_cast<Side*>(&guest)}) {
        const std::string record = side->record0();
        EXPECT_NE(record.find("\ntype EditName1 Алый\n"), std::string::npos) << record;
        EXPECT_NE(record.find("\ntype EditName2 Синий\n"), std::string::npos) << record;
        ASSERT_NO_FATAL_FAILURE(replaysAlone(*side));
    }
}

TEST(QtNetWindow, EachSideBeginsWithItsOwnNicknameAndKeepsNothingOfTheOthersGame) {
    InFolder here({"mag.bmp", "Var.bmp"});
    SettingsFile hostFile, guestFile;
    KeepingSide host(hostFile, kHostKept), guest(guestFile, kGuestKept);
    ASSERT_NO_FATAL_FAILURE(namedByTheirOwn(host, guest));
    EXPECT_EQ(hostFile.read(), kHostKept);
    EXPECT_EQ(guestFile.read(), kGuestKept);
    // The host leaves; the guest hands the host's hero to the computer, at a level of its own.
    host.t.pressCloseBox();
    ASSERT_TRUE(waitFor([&] { return guest.t.shown(Ctl::NetComputer); }));
    guest.t.click(Ctl::NetComputer);
    ASSERT_TRUE(waitFor([&] { return guest.s().computerBox[0]; }));
    EXPECT_EQ(guest.s().levelChoice, 1);
    EXPECT_EQ(hostFile.read(), kHostKept);
    EXPECT_EQ(guestFile.read(), kGuestKept);
}

TEST(QtNetWindow, AfterAGameWithAnotherMachineOnlyWhatThisPlayerChangesIsKept) {
    InFolder here({"mag.bmp", "Var.bmp"});
    SettingsFile hostFile, guestFile;
    KeepingSide host(hostFile, kHostKept), guest(guestFile, kGuestKept);
    ASSERT_NO_FATAL_FAILURE(namedByTheirOwn(host, guest));
    host.t.pressCloseBox();
    ASSERT_TRUE(waitFor([&] { return guest.t.shown(Ctl::NetTakeWin); }));
    guest.t.click(Ctl::NetTakeWin);
    ASSERT_EQ(guest.s().screen, Screen::MainMenu);
    // Before the battle, too, the win is the host's hero's forfeit.
    ASSERT_NO_FATAL_FAILURE(tookTheWin(guest, 1));
    // A game on this machine alone: the boxes hold the other machine's game's names, and the
    // player changes hero 2's alone.
    guest.t.click(Ctl::Newgame);
    guest.t.click(Ctl::gold200);
    ASSERT_EQ(guest.t.shownText(Ctl::EditName1), "Алый");
    guest.t.type(Ctl::EditName2, "Зелёный");
    EXPECT_EQ(guestFile.read(), (KeptSettings{{"Синий", "Зелёный"}, {true, false}, 0}));
    guest.t.click(Ctl::Computer1);
    EXPECT_EQ(guestFile.read(), (KeptSettings{{"Синий", "Зелёный"}, {true, false}, 0}))
        << "the box was the other game's, not the player's: checked, it is as kept";
    guest.t.click(Ctl::Computer1);
    EXPECT_EQ(guestFile.read(), (KeptSettings{{"Синий", "Зелёный"}, {false, false}, 0}));
}

TEST(QtNetWindow, ANicknameAPlayerTypesForThemselvesIsKeptAsTheirOwn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    struct Case {
        const char* name;
        KeptSettings kept;  // the guest's
        std::string shown;  // in hero 2's box once the screen comes
    };
    const Case cases[] = {
        {"chosen", kGuestKept, "Синий"},
        {"never chosen: the fresh launch's", KeptSettings{}, "Player2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile hostFile, guestFile;
        KeepingSide host(hostFile, kHostKept), guest(guestFile, c.kept);
        ASSERT_NO_FATAL_FAILURE(meet(host, guest));
        host.t.click(Ctl::gold200);
        synced(host, guest, [](const GameState& s) {
            return s.screen == Screen::Nicknames && s.editName[0] == "Алый";
        });
        ASSERT_TRUE(waitFor([&] { return guest.t.shownText(Ctl::EditName2) == c.shown; }));
        guest.t.type(Ctl::EditName2, "Сизый");
        synced(host, guest, [](const GameState& s) { return s.editName[1] == "Сизый"; });
        KeptSettings kept = c.kept;
        kept.names[0] = "Сизый";
        EXPECT_EQ(guestFile.read(), kept);
        EXPECT_EQ(hostFile.read(), kHostKept);
    }
}

TEST(QtNetWindow, AfterTheGracePeriodTheOneLeftTakesTheWinOrHandsTheHeroToTheComputer) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host(1500), guest(1500);
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    CutLine line(host.net.hostPort());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, guest, line.port()));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));
    act(host, guest, Ctl::Golova);
    line.cut();
    for (Side* side : {&host, &guest}) {
        ASSERT_TRUE(waitFor([&] { return side->t.shown(Ctl::NetTakeWin); }));
        EXPECT_EQ(side->status(), "Соперник не вернулся: заберите победу или доиграйте с «Бойцом»");
        EXPECT_TRUE(side->t.shown(Ctl::NetComputer));
        EXPECT_FALSE(side->t.enabled(Ctl::Golova)) << "the game waits for the choice";
    }
    const std::string battleLog = host.s().log;

    // The host takes the win: the main menu names its hero the winner, as after a battle.
    host.t.click(Ctl::NetTakeWin);
    EXPECT_EQ(host.s().screen, Screen::MainMenu);
    ASSERT_TRUE(host.t.shown(Label5));
    EXPECT_EQ(host.t.shownText(Ctl::Label5), "Алый выиграл! Поздравляем его со славной победой!");
    EXPECT_FALSE(host.t.shown(Ctl::NetStatus));
    ASSERT_NO_FATAL_FAILURE(tookTheWin(host, 2));

    // The guest lets the computer play hero 1: the battle goes on alone, and its record says so.
    guest.t.click(Ctl::NetComputer);
    EXPECT_FALSE(guest.t.shown(Ctl::NetComputer));
    ASSERT_NO_FATAL_FAILURE(guestPlaysOutWithTheComputer(guest));
    ASSERT_NO_FATAL_FAILURE(replaysAlone(guest));
}

TEST(QtNetWindow, ASecondGuestIsTurnedAwayAndAnOpponentWhoLeavesLeavesTheChoice) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host;
    auto guest = std::make_unique<LanSide>();
    ASSERT_NO_FATAL_FAILURE(meet(host, *guest));
    LanSide stranger;
    stranger.t.click(Ctl::NetGame);
    stranger.t.type(Ctl::NetAddress, "127.0.0.1:" + std::to_string(host.net.hostPort()));
    stranger.t.click(Ctl::NetJoin);
    ASSERT_TRUE(waitFor([&] {
        return stranger.status() == "Эта игра уже идёт с другим соперником";
    })) << stranger.status();
    EXPECT_TRUE(stranger.t.shown(Ctl::NetHost)) << "still on the network screen, free to try again";
    EXPECT_EQ(stranger.netView().hero, 0);
    EXPECT_EQ(host.s().screen, Screen::Gold) << "the host's game goes on";

    guest->t.click(Ctl::NetBack);  // nothing: the network screen is gone while the game lasts
    guest->t.pressCloseBox();
    ASSERT_TRUE(waitFor([&] { return host.t.shown(Ctl::NetTakeWin); }));
    EXPECT_EQ(host.status(), "Соперник вышел из игры: заберите победу или доиграйте с «Бойцом»");
    EXPECT_FALSE(host.t.enabled(Ctl::gold200));
    guest.reset();
}

TEST(QtNetWindow, TheNetworkScreenListsTheGamesItHearsAndAChoiceFillsTheAddress) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide guest;
    guest.t.click(Ctl::NetGame);
    ASSERT_TRUE(guest.net.listener());
    net::LanAnnouncer announcer(41905, "lan-host", guest.net.listener()->port(),
                                QHostAddress::LocalHost);
    ASSERT_TRUE(waitFor([&] { return !guest.t.shownText(Ctl::NetFound).empty(); }));
    EXPECT_EQ(guest.t.shownText(Ctl::NetFound), "lan-host — 127.0.0.1:41905\n");
    auto* list = static_cast<QPlainTextEdit*>(guest.t.form().widget(Ctl::NetFound));
    const QPoint firstLine = list->cursorRect(QTextCursor(list->document())).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, firstLine);
    EXPECT_EQ(guest.t.shownText(Ctl::NetAddress), "127.0.0.1:41905");
    // Esc leaves the network screen as "Назад" does, not the game.
    guest.t.pressEscape();
    EXPECT_FALSE(guest.s().closed);
    EXPECT_TRUE(guest.t.shown(Ctl::Newgame));
    EXPECT_FALSE(guest.net.listener()) << "no one listens once the screen is left";
}

TEST(QtNetWindow, TheBattlesEndEndsTheGameWithTheOtherMachineOnBoth) {
    InFolder here({"mag.bmp", "Var.bmp"});
    LanSide host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    ASSERT_NO_FATAL_FAILURE(toBattle(host, guest));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(host, guest));
    ASSERT_TRUE(
        waitFor([&] { return !guest.t.shown(Ctl::NetStatus) && !host.t.shown(Ctl::NetStatus); }));
    EXPECT_EQ(host.netView().hero, 0);
    EXPECT_EQ(guest.netView().hero, 0);
    EXPECT_EQ(guest.t.shownText(Ctl::Label5), host.t.shownText(Ctl::Label5));
    EXPECT_TRUE(guest.t.shown(Ctl::NetGame)) << "free to play again";
}

// The guest's window killed on the host's turn in the battle: its connection gone with no word,
// its window with it. Its record is all that is left of it.
void killedOnTheHostsTurn(LanSide& host, std::unique_ptr<LanSide>& guest, CutLine& line) {
    for (int acts = 0; acts < 6 || host.s().turn() != Hero::one(); ++acts) {
        act(host, *guest, Ctl::Nogi);
        if (host.s().screen != Screen::Battle)
            return;
    }
    line.cut();
    guest.reset();
    EXPECT_TRUE(waitFor([&] { return host.status().starts_with("Связь потеряна"); }))
        << host.status();
    line.open();
}

TEST(QtNetWindow, AGuestKilledMidBattleComesBackFromItsRecordAndBothPlayToTheEnd) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder guestRecords;
    LanSide host;
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    CutLine line(host.net.hostPort());
    auto guest = std::make_unique<LanSide>(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, *guest, line.port()));
    const QByteArray ticket = guest->net.match()->ticket();
    ASSERT_NO_FATAL_FAILURE(toBattle(host, *guest));
    killedOnTheHostsTurn(host, guest, line);
    ASSERT_EQ(host.s().screen, Screen::Battle);
    const std::string name = namesIn(guestRecords.path()).at(0);
    const std::string record = readFile(guestRecords.path() + "/" + name);
    // The way back is in the guest's own record alone.
    EXPECT_NE(record.find(ticket.toHex().toStdString()), std::string::npos) << record;
    EXPECT_EQ(host.record0().find("the way back"), std::string::npos);

    // A new window on the same records offers to go back, where "Продолжить игру" stands.
    LanSide back(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    back.record.offerUnfinishedGame();
    ASSERT_TRUE(back.t.shown(Ctl::Resume));
    EXPECT_EQ(back.t.shownText(Ctl::Resume), "Вернуться в игру");
    back.t.click(Ctl::Resume);
    EXPECT_EQ(back.netView().hero, 2);
    ASSERT_NO_FATAL_FAILURE(synced(host, back, [&](const GameState& s) {
        return s.screen == Screen::Battle && s.log == host.s().log;
    }));
    ASSERT_TRUE(waitFor([&] {
        return host.status() == "Ваш ход" && back.status() == "Ход соперника";
    })) << host.status()
        << " / " << back.status();
    EXPECT_EQ(back.t.shownText(Ctl::Resume), "Продолжить игру");
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(host, back));
    ASSERT_TRUE(
        waitFor([&] { return !host.t.shown(Ctl::NetStatus) && !back.t.shown(Ctl::NetStatus); }));
    // Its record, the killed window's moves and the new one's, replays alone; the old one gave
    // its place to it.
    ASSERT_EQ(namesIn(guestRecords.path()).size(), 1u);
    ASSERT_NO_FATAL_FAILURE(replaysAlone(back));
    // The game ended: it is not offered again.
    LanSide later(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    later.record.offerUnfinishedGame();
    EXPECT_FALSE(later.t.shown(Ctl::Resume));
}

#if DOLMIR_WITH_SERVER
constexpr bool kServers = true;
#else
constexpr bool kServers = false;  // a window that cannot play through a server goes back to none
#endif

TEST(QtNetWindow, AGuestsRecordIsOfferedToGoBackOnlyWhileItsGameWithTheHostMayGoOn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder guestRecords;
    LanSide host;
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    CutLine line(host.net.hostPort());
    auto guest = std::make_unique<LanSide>(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, *guest, line.port()));
    const QByteArray ticket = guest->net.match()->ticket();
    ASSERT_NO_FATAL_FAILURE(toBattle(host, *guest));
    killedOnTheHostsTurn(host, guest, line);
    const std::string name = namesIn(guestRecords.path()).at(0);
    const std::string killed = readFile(guestRecords.path() + "/" + name);
    const std::string hostsRecord = host.record0();

    // The killed record as a match's through a server would be: its way back the server's.
    const auto throughServer = [&](const std::string& way) {
        std::string r = killed;
        const size_t at = r.find("# the way back");
        r.replace(at, r.find('\n', at) - at, "# the way back to the game: server " + way);
        return r;
    };
    const std::string server = throughServer("nats://127.0.0.1:4222 user boris code ABCDEF");
    struct Case {
        const char* name;
        std::string record;
        bool offered;
        bool throughServer = false;
    };
    const Case cases[] = {
        {"killed mid-game", killed, true},
        {"closed: the guest left", killed + "close\n", false},
        {"the game with the other machine ended",
         killed + "# the game with the other machine ended: Соперник вышел из игры\n", false},
        {"the other hero handed to the computer",
         killed + "select ComputerLevel 1\ncheck Computer1 1\n", false},
        {"no way back kept",
         [&] {
             std::string r = killed;
             const size_t at = r.find("# the way back");
             r.erase(at, r.find('\n', at) + 1 - at);
             return r;
         }(),
         false},
        {"a ticket cut short",
         [&] {
             std::string r = killed;
             const size_t at = r.find(ticket.toHex().toStdString());
             r.erase(at, 2);
             return r;
         }(),
         false},
        {"the host's record", hostsRecord, false},
        {"a match through a server left under way", server, kServers, true},
        {"a server's address as it is typed", throughServer("127.0.0.1 user boris code ABCDEF"),
         kServers, true},
        {"a match through a server closed", server + "close\n", false},
        {"a match through a server ended",
         server + "# the game through the server ended: Соперник вышел из игры\n", false},
        {"a match through a server left",
         server + "# the game through the server left: the other player did not come back\n",
         false},
        {"a code of small letters", throughServer("nats://127.0.0.1:4222 user boris code abcdef"),
         false},
        {"a code cut short", throughServer("nats://127.0.0.1:4222 user boris code ABCDE"), false},
        {"a name not in latin letters",
         throughServer("nats://127.0.0.1:4222 user борис code ABCDEF"), false},
        {"a name too long",
         throughServer("nats://127.0.0.1:4222 user " + std::string(33, 'b') + " code ABCDEF"),
         false},
        {"no port after the colon", throughServer("nats://127.0.0.1: user boris code ABCDEF"),
         false},
        {"a port out of range", throughServer("nats://127.0.0.1:65536 user boris code ABCDEF"),
         false},
        {"an unknown scheme", throughServer("http://127.0.0.1:4222 user boris code ABCDEF"), false},
        {"a word too many", throughServer("nats://127.0.0.1:4222 user boris code ABCDEF more"),
         false},
        {"an address too long",
         throughServer("nats://" + std::string(400, 'a') + ":4222 user boris code ABCDEF"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        writeFile(folder.path() + "/" + name, c.record);
        const std::optional<UnfinishedGame> game = findUnfinishedGame(folder.path());
        ASSERT_EQ(game.has_value(), c.offered);
        if (!game)
            continue;
        ASSERT_TRUE(game->wayBack);
        if (c.throughServer) {
            EXPECT_EQ(game->wayBack->user, "boris");
            EXPECT_EQ(game->wayBack->code, "ABCDEF");
            EXPECT_EQ(game->wayBack->port, 0);
            EXPECT_TRUE(game->wayBack->ticket.isEmpty());
        } else {
            EXPECT_EQ(game->wayBack->ticket, ticket);
            EXPECT_EQ(game->wayBack->host, "127.0.0.1");
            EXPECT_EQ(game->wayBack->port, line.port());
        }
        // As far as both had agreed: the host has nothing the guest's record lacks.
        EXPECT_EQ(game->agreed, host.net.match()->link().applied());
        EXPECT_EQ(dumpState(game->state), dumpState(host.s()));
    }
}

TEST(QtNetWindow, AGuestKilledAfterNamesTypedKeyByKeyGoesOnFromAsManyMovesAsTheHostHas) {
    // Each key a move between the machines, the record one line a name: the count is the
    // host's all the same.
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder guestRecords;
    LanSide host;
    ASSERT_NO_FATAL_FAILURE(hostWaits(host));
    CutLine line(host.net.hostPort());
    auto guest = std::make_unique<LanSide>(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    ASSERT_NO_FATAL_FAILURE(guestJoins(host, *guest, line.port()));
    host.t.click(Ctl::gold200);
    synced(host, *guest, [](const GameState& s) { return s.screen == Screen::Nicknames; });
    for (const char* typed : {"С", "Си", "Син"}) {
        guest->t.type(Ctl::EditName2, typed);
        host.t.type(Ctl::EditName1, typed);
    }
    synced(host, *guest, [](const GameState& s) { return s.editName[1] == "Син"; });
    host.t.click(Ctl::Savenames);
    synced(host, *guest, [](const GameState& s) { return s.screen == Screen::Classes; });
    line.cut();
    guest.reset();
    ASSERT_TRUE(waitFor([&] { return host.status().starts_with("Связь потеряна"); }));
    line.open();
    const std::optional<UnfinishedGame> game = findUnfinishedGame(guestRecords.path());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->agreed, host.net.match()->link().applied());
    LanSide back(net::NetMatch::kGraceMs, nullptr, guestRecords.path());
    back.record.offerUnfinishedGame();
    back.t.click(Ctl::Resume);
    ASSERT_TRUE(waitFor([&] { return back.net.match()->connected(); })) << back.status();
    back.t.select(Ctl::ChooseHero2, 3);
    synced(host, back, [](const GameState& s) { return s.classChoice[1] == 3; });
    EXPECT_EQ(host.s().editName[1], "Син");
}

}  // namespace
}  // namespace dolmir
