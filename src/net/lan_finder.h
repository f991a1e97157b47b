// lan_finder.h: games found on the local network: a host says its port and a short name about
// once a second by UDP broadcast, and the network screen lists the hosts it has heard lately.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/lan_checks.h"

namespace dolmir::net {

// What one announcement says.
struct Announcement {
    std::uint16_t port = 0;
    std::string name;  // a few plain letters, digits and . _ -
};

// No announcement is longer; a longer datagram is a stranger's and is dropped unread.
inline constexpr int kMaxAnnouncement = 64;
// The longest name kept of an announcement.
inline constexpr int kMaxAnnouncedName = 16;
inline constexpr int kAnnounceMs = 1000;
// A host not heard for this long is forgotten.
inline constexpr int kForgetMs = 5000;

// The datagram that announces a game on `port` named `name` (cut to plain letters; "dolmir" when
// none is left), and the
// reading of one, which takes nothing it has not checked.
QByteArray announcement(std::uint16_t port, const std::string& name);
std::optional<Announcement> readAnnouncement(const QByteArray& datagram);
// A name cut to what an announcement may carry.
std::string plainName(const std::string& name);

// A game heard of: where to join it and its name.
struct FoundGame {
    QHostAddress address;
    std::uint16_t port = 0;
    std::string name;
    qint64 heardMs = 0;
    // A call to the port was taken: a host is there, not only an announcement.
    bool answered = false;
    // The how-manieth game heard, for the order of the list.
    std::uint64_t order = 0;
    // "name — address:port", the address as the address box takes it.
    std::string line() const;
    std::string joinAddress() const;
};

// The games heard lately, with no socket: each datagram told with the time it came. Anyone
// may announce anything, so a game whose host answered a call stays ahead of the rest: when
// the list is full a newcomer takes the place of a game that has not answered, never of one
// that has.
class LanGames {
  public:
    // True when the list changed.
    bool heard(const QByteArray& datagram, const QHostAddress& from, qint64 nowMs);
    // The host of the game at `address`:`port` took a call; true when the list changed.
    bool answered(const QHostAddress& address, std::uint16_t port);
    bool forget(qint64 nowMs);
    const std::vector<FoundGame>& games() const { return games_; }
    // One line a game: the games that answered, then the others, each in the order they were
    // first heard.
    std::string lines() const;

    // No more games are kept than fit the screen's list many times over.
    static constexpr std::size_t kMaxGames = 32;

  private:
    FoundGame* find(const QHostAddress& address, std::uint16_t port);
    std::vector<FoundGame> games_;
    std::uint64_t heardGames_ = 0;
};

// A host's voice: the announcement, once a second, on the broadcast address.
class LanAnnouncer : public QObject {
  public:
    LanAnnouncer(std::uint16_t gamePort, const std::string& name, std::uint16_t udpPort,
                 QHostAddress to = QHostAddress::Broadcast);

  private:
    void announce();
    QUdpSocket socket_;
    QTimer timer_;
    QByteArray datagram_;
    QHostAddress to_;
    std::uint16_t udpPort_;
};

// The network screen's ear: the games heard, told whenever the list changes. It calls the
// announced ports as LanChecks plans, and hangs up as soon as a call is taken, to learn which
// hosts are there without a word to them.
class LanListener : public QObject {
  public:
    LanListener(std::uint16_t udpPort, std::function<void(const LanGames&)> changed);
    ~LanListener() override;
    const LanGames& games() const { return games_; }
    bool listening() const { return socket_.state() == QAbstractSocket::BoundState; }
    std::uint16_t port() const { return socket_.localPort(); }

  private:
    struct Call {
        QTcpSocket* socket;
        LanPlace place;
        qint64 startedMs;
    };
    void read();
    void call();
    void ended(QTcpSocket* socket, bool answered);
    void tell();
    QUdpSocket socket_;
    QTimer forget_;
    QTimer calling_;
    QElapsedTimer clock_;
    LanGames games_;
    LanChecks checks_;
    std::vector<Call> calls_;
    std::function<void(const LanGames&)> changed_;
};

}  // namespace dolmir::net
