// lan_finder.cpp: the announcement's one line of text, read strictly, and the sockets that
// say and hear it.
#include "net/lan_finder.h"

#include <QNetworkDatagram>
#include <algorithm>

namespace dolmir::net {

namespace {

// "dolmir-lan 1 PORT NAME": the words, the version of the announcement, the port, the name.
const QByteArray kMagic = "dolmir-lan 1 ";

bool plainLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

// Other characters are dropped, not replaced: "My game!" becomes "Mygame". The length limit counts
// kept characters only, and the result may be empty.
std::string plainName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (out.size() >= static_cast<std::size_t>(kMaxAnnouncedName))
            break;
        if (plainLetter(c))
            out += c;
    }
    return out;
}

// An empty name gets a stand-by word, since readAnnouncement turns down a line without a name.
QByteArray announcement(std::uint16_t port, const std::string& name) {
    const std::string plain = plainName(name);
    return kMagic + QByteArray::number(port) + ' ' +
           QByteArray::fromStdString(plain.empty() ? "dolmir" : plain);
}

std::optional<Announcement> readAnnouncement(const QByteArray& datagram) {
    if (datagram.size() > kMaxAnnouncement || !datagram.startsWith(kMagic))
        return std::nullopt;
    const QByteArray rest = datagram.mid(kMagic.size());
    const qsizetype blank = rest.indexOf(' ');
    // The port must take one to five characters; a missing blank gives -1 and fails here too.
    if (blank <= 0 || blank > 5)
        return std::nullopt;
    const QByteArray port = rest.left(blank);
    // Digits only, so a sign is refused, and no leading zero, so each port has one spelling. Five
    // digits cannot overflow the int: 99999 converts and then fails the range check.
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        port.startsWith('0'))
        return std::nullopt;
    const int number = port.toInt();
    if (number < 1 || number > 65535)
        return std::nullopt;
    // The name runs to the end of the datagram, so a second blank or a line break in it fails the
    // letter check.
    const QByteArray name = rest.mid(blank + 1);
    if (name.isEmpty() || name.size() > kMaxAnnouncedName ||
        !std::all_of(name.begin(), name.end(), plainLetter))
        return std::nullopt;
    return Announcement{static_cast<std::uint16_t>(number), name.toStdString()};
}

std::string FoundGame::joinAddress() const {
    QHostAddress plain = address;
    // An IPv4 caller seen on a dual-stack socket comes as ::ffff:a.b.c.d.
    bool v4 = false;
    const quint32 four = plain.toIPv4Address(&v4);
    if (v4)
        plain = QHostAddress(four);
    // A scope names a network interface of the machine that heard the datagram, so it means
    // nothing in an address shown to others.
    plain.setScopeId({});
    const std::string host = plain.toString().toStdString();
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    const std::string shownHost =
        plain.protocol() == QAbstractSocket::IPv6Protocol ? "[" + host + "]" : host;
    return shownHost + ":" + std::to_string(port);
}

std::string FoundGame::line() const {
    return name + " — " + joinAddress();
}

// Returns true only when the shown list changes. Address and port together identify a game:
// hearing it again renews its time, and a new name replaces the old one in place.
bool LanGames::heard(const QByteArray& datagram, const QHostAddress& from, qint64 nowMs) {
    const auto said = readAnnouncement(datagram);
    if (!said || from.isNull())
        return false;
    for (FoundGame& g : games_) {
        if (g.address.isEqual(from, QHostAddress::TolerantConversion) && g.port == said->port) {
            g.heardMs = nowMs;
            if (g.name == said->name)
                return false;
            g.name = said->name;
            return true;
        }
    }
    // A full list turns away new games only; those already in it were renewed in the loop above.
    if (games_.size() >= kMaxGames)
        return false;
    games_.push_back({from, said->port, said->name, nowMs});
    return true;
}

bool LanGames::forget(qint64 nowMs) {
    // A game silent for exactly kForgetMs still stays; one millisecond more removes it.
    const auto silent = [nowMs](const FoundGame& g) { return nowMs - g.heardMs > kForgetMs; };
    const auto gone = std::remove_if(games_.begin(), games_.end(), silent);
    // This has to be compared before the erase, which invalidates the iterator.
    const bool changed = gone != games_.end();
    games_.erase(gone, games_.end());
    return changed;
}

std::string LanGames::lines() const {
    std::string out;
    for (const FoundGame& g : games_) out += g.line() + "\n";
    return out;
}

LanAnnouncer::LanAnnouncer(std::uint16_t gamePort, const std::string& name, std::uint16_t udpPort,
                           QHostAddress to)
    : datagram_(announcement(gamePort, name)), to_(std::move(to)), udpPort_(udpPort) {
    timer_.setInterval(kAnnounceMs);
    connect(&timer_, &QTimer::timeout, this, [this] { announce(); });
    timer_.start();
    // The timer first fires after a whole interval, so the first announcement is sent here at
    // once.
    announce();
}

void LanAnnouncer::announce() {
    socket_.writeDatagram(datagram_, to_, udpPort_);
}

LanListener::LanListener(std::uint16_t udpPort, std::function<void(const LanGames&)> changed)
    : changed_(std::move(changed)) {
    // The clock starts before either handler can run, as both measure times with it.
    clock_.start();
    // Another game on this machine may be listening too.
    socket_.bind(QHostAddress::AnyIPv4, udpPort,
                 QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    connect(&socket_, &QUdpSocket::readyRead, this, [this] { read(); });
    // A game that falls silent sends nothing to react to, so only this timer can notice it; the
    // check runs once per announcing interval.
    forget_.setInterval(kAnnounceMs);
    connect(&forget_, &QTimer::timeout, this, [this] {
        if (games_.forget(clock_.elapsed()) && changed_)
            changed_(games_);
    });
    forget_.start();
}

void LanListener::read() {
    bool changed = false;
    // A flood is read and dropped a datagram at a time; none is held beyond its reading.
    while (socket_.hasPendingDatagrams()) {
        const qint64 size = socket_.pendingDatagramSize();
        if (size < 0 || size > kMaxAnnouncement) {
            // Reading zero bytes discards the datagram. Without it the same one would stay pending
            // and the loop would never end.
            socket_.readDatagram(nullptr, 0);
            continue;
        }
        const QNetworkDatagram d = socket_.receiveDatagram(kMaxAnnouncement);
        // heard() stands first so that it runs for every datagram; the other way round, || would
        // skip it after the first change.
        changed = games_.heard(d.data(), d.senderAddress(), clock_.elapsed()) || changed;
    }
    // However many datagrams were read, the callback is told once, with the final list.
    if (changed && changed_)
        changed_(games_);
}

}  // namespace dolmir::net
