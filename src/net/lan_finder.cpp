// lan_finder.cpp: the announcement's one line of text, read strictly, the list of games heard,
// and the sockets that say and hear it and call the hosts.
#include "net/lan_finder.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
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

FoundGame* LanGames::find(const QHostAddress& address, std::uint16_t port) {
    for (FoundGame& g : games_) {
        if (g.address.isEqual(address, QHostAddress::TolerantConversion) && g.port == port)
            return &g;
    }
    return nullptr;
}

bool LanGames::heard(const QByteArray& datagram, const QHostAddress& from, qint64 nowMs) {
    const auto said = readAnnouncement(datagram);
    if (!said || from.isNull())
        return false;
    // Whoever says a host's address and port speaks for that game: one line a place.
    if (FoundGame* g = find(from, said->port)) {
        g->heardMs = nowMs;
        if (g->name == said->name)
            return false;
        g->name = said->name;
        return true;
    }
    if (games_.size() >= kMaxGames) {
        // The game that has not answered and was heard least lately makes room; a flood of
        // strangers takes the places of one another, not of a host announcing each second.
        auto room = games_.end();
        for (auto it = games_.begin(); it != games_.end(); ++it) {
            if (!it->answered && (room == games_.end() || it->heardMs < room->heardMs))
                room = it;
        }
        if (room == games_.end())
            return false;
        games_.erase(room);
    }
    games_.push_back({from, said->port, said->name, nowMs, false, heardGames_++});
    return true;
}

bool LanGames::answered(const QHostAddress& address, std::uint16_t port) {
    FoundGame* g = find(address, port);
    if (!g || g->answered)
        return false;
    g->answered = true;
    std::stable_sort(games_.begin(), games_.end(), [](const FoundGame& a, const FoundGame& b) {
        if (a.answered != b.answered)
            return a.answered;
        return a.order < b.order;
    });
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
    : checks_(QRandomGenerator::global()->generate64()), changed_(std::move(changed)) {
    clock_.start();
    // Another game on this machine may be listening too.
    socket_.bind(QHostAddress::AnyIPv4, udpPort,
                 QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    connect(&socket_, &QUdpSocket::readyRead, this, [this] { read(); });
    forget_.setInterval(kAnnounceMs);
    connect(&forget_, &QTimer::timeout, this, [this] {
        if (games_.forget(clock_.elapsed()))
            tell();
    });
    forget_.start();
    calling_.setInterval(LanChecks::kGapMs);
    connect(&calling_, &QTimer::timeout, this, [this] { call(); });
}

LanListener::~LanListener() {
    // A call's socket would say it ended to a listener half gone.
    for (const Call& c : calls_) {
        c.socket->disconnect(this);
        delete c.socket;
    }
}

void LanListener::read() {
    bool changed = false;
    // A flood is read and dropped a datagram at a time; none is held beyond its reading.
    while (socket_.hasPendingDatagrams()) {
        const qint64 size = socket_.pendingDatagramSize();
        if (size < 0 || size > kMaxAnnouncement) {
            socket_.readDatagram(nullptr, 0);
            continue;
        }
        const QNetworkDatagram d = socket_.receiveDatagram(kMaxAnnouncement);
        const auto said = readAnnouncement(d.data());
        if (!said || d.senderAddress().isNull())
            continue;
        const qint64 now = clock_.elapsed();
        changed = games_.heard(d.data(), d.senderAddress(), now) || changed;
        checks_.heard(d.senderAddress(), said->port, now);
        // A host that answered before is back in the list's front even if a flood had pushed
        // its line out for a moment.
        if (checks_.answered(d.senderAddress(), said->port))
            changed = games_.answered(d.senderAddress(), said->port) || changed;
    }
    if (!calling_.isActive())
        calling_.start();
    if (changed)
        tell();
}

void LanListener::call() {
    const qint64 now = clock_.elapsed();
    // A call not taken in time is a place where no host waits.
    for (const Call& c : std::vector<Call>(calls_)) {
        if (now - c.startedMs >= LanChecks::kCallMs)
            ended(c.socket, false);
    }
    const auto place = checks_.next(now);
    if (!place) {
        if (calls_.empty())
            calling_.stop();
        return;
    }
    auto* socket = new QTcpSocket(this);
    calls_.push_back({socket, *place, now});
    connect(socket, &QTcpSocket::connected, this, [this, socket] { ended(socket, true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { ended(socket, false); });
    socket->connectToHost(place->address, place->port);
}

void LanListener::ended(QTcpSocket* socket, bool answered) {
    const auto it = std::find_if(calls_.begin(), calls_.end(),
                                 [socket](const Call& c) { return c.socket == socket; });
    if (it == calls_.end())
        return;
    const LanPlace place = it->place;
    calls_.erase(it);
    // Hung up at once, before a word: the host keeps only a few callers waiting to speak.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    checks_.done(place.address, place.port, answered);
    if (answered && games_.answered(place.address, place.port))
        tell();
}

void LanListener::tell() {
    if (changed_)
        changed_(games_);
}

}  // namespace dolmir::net
