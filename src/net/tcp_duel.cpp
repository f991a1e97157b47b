// tcp_duel.cpp: callers held to a hello within a time and a count, the guest admitted once and
// again only to its own game, and a silent connection taken for a dropped one.
#include "net/tcp_duel.h"

#include <QHostAddress>

#include "net/fair_rolls.h"
#include "net/rules_hash.h"

namespace dolmir::net {

namespace {

// A battle act is a small message right after another (a ping, a commitment) the other side
// may not have acknowledged yet: held back for that, it would wait for the other side's
// delayed acknowledgement, tens of milliseconds.
void noDelay(QTcpSocket* socket) {
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

// A caller turned away hears why: the socket goes once what was written to it has gone out.
void closeWhenSaid(QTcpSocket* s) {
    QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    s->disconnectFromHost();
    // A caller gone already says no more disconnected.
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
}
}  // namespace

TcpDuel::TcpDuel(Seat seat, std::function<std::uint64_t()> have, Events events)
    : seat_(seat), have_(std::move(have)), events_(std::move(events)) {
    server_.setMaxPendingConnections(kMaxPending);
    connect(&server_, &QTcpServer::newConnection, this, &TcpDuel::onCaller);
    ping_.setInterval(kPingMs);
    connect(&ping_, &QTimer::timeout, this, [this] {
        if (peer_)
            sendOn(peer_, Ping{});
    });
    silence_.setSingleShot(true);
    silence_.setInterval(kSilenceMs);
    connect(&silence_, &QTimer::timeout, this, [this] { peerGone("the other side fell silent"); });
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &TcpDuel::call);
    unanswered_.setSingleShot(true);
    unanswered_.setInterval(kUnansweredMs);
    connect(&unanswered_, &QTimer::timeout, this, [this] {
        if (events_.unanswered)
            events_.unanswered();
    });
}

TcpDuel::~TcpDuel() {
    closed_ = true;
    if (peer_) {
        peer_->disconnect(this);
        peer_->abort();
        delete peer_;
    }
    for (auto& c : callers_) {
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
            delete c->socket;
        }
    }
}

bool TcpDuel::listen(std::uint16_t port, std::string& why) {
    if (!server_.listen(QHostAddress::Any, port)) {
        why = server_.errorString().toStdString();
        return false;
    }
    game_ = freshSecret().left(16);
    return true;
}

std::uint16_t TcpDuel::port() const {
    return server_.serverPort();
}

Hello TcpDuel::versionsHello() const {
    Hello h;
    h.rules = rulesHash();
    h.build = gameBuild();
    h.seat = static_cast<int>(seat_);
    return h;
}

Hello TcpDuel::ownHello() const {
    Hello h = versionsHello();
    h.game = game_;
    h.have = have_();
    return h;
}

std::string TcpDuel::mismatch(const Hello& theirs) const {
    if (theirs.version == kProtocolVersion && theirs.rules == rulesHash())
        return {};
    return mismatchText(kProtocolVersion, gameBuild(), theirs.version, theirs.build);
}

void TcpDuel::sendOn(QTcpSocket* s, const Message& m) {
    if (!s || s->state() != QAbstractSocket::ConnectedState)
        return;
    if (s->bytesToWrite() > kMaxUnsent) {
        if (s == peer_)
            return peerGone("the other side reads nothing");
        s->abort();
        return;
    }
    s->write(frame(m));
}

void TcpDuel::send(const Message& m) {
    sendOn(peer_, m);
}

void TcpDuel::close(Bye why) {
    if (closed_)
        return;
    closed_ = true;
    retry_.stop();
    unanswered_.stop();
    ping_.stop();
    silence_.stop();
    server_.close();
    if (peer_) {
        sendOn(peer_, Goodbye{why});
        peer_->flush();
        peer_->disconnectFromHost();
    }
    callers_.clear();
}

// The host's side.

void TcpDuel::onCaller() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (closed_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The newest caller takes the place of the one that has kept silent longest: callers
        // that say nothing keep the guest out for no longer than it takes the guest to say hello.
        if (static_cast<int>(callers_.size()) >= kMaxPending)
            dropCaller(callers_.front().get());
        auto conn = std::make_unique<Conn>();
        Conn* c = conn.get();
        c->socket = socket;
        c->hello.setSingleShot(true);
        connect(&c->hello, &QTimer::timeout, this, [this, c] { dropCaller(c); });
        c->hello.start(kHelloMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { readCaller(c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { dropCaller(c); });
        callers_.push_back(std::move(conn));
    }
}

void TcpDuel::dropCaller(Conn* c) {
    for (auto it = callers_.begin(); it != callers_.end(); ++it) {
        if (it->get() != c)
            continue;
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
        }
        callers_.erase(it);
        return;
    }
}

void TcpDuel::readCaller(Conn* c) {
    c->reader.feed(c->socket->readAll());
    Message m;
    const FrameReader::Got got = c->reader.next(m);
    if (got == FrameReader::Got::More)
        return;
    const Hello* hello = got == FrameReader::Got::Message ? std::get_if<Hello>(&m) : nullptr;
    if (!hello || hello->seat != static_cast<int>(Seat::Guest)) {
        QTcpSocket* socket = c->socket;
        socket->disconnect(this);
        c->socket = nullptr;
        sendOn(socket, Goodbye{Bye::BadMessage});
        closeWhenSaid(socket);
        if (events_.turnedAway)
            events_.turnedAway("a caller that did not say hello as a guest");
        return dropCaller(c);
    }
    for (auto it = callers_.begin(); it != callers_.end(); ++it) {
        if (it->get() == c) {
            std::unique_ptr<Conn> conn = std::move(*it);
            callers_.erase(it);
            return welcome(std::move(conn), *hello);
        }
    }
}

void TcpDuel::welcome(std::unique_ptr<Conn> c, const Hello& hello) {
    QTcpSocket* socket = c->socket;
    c->hello.stop();
    socket->disconnect(this);
    const auto turnAway = [&](Bye why, const std::string& said) {
        sendOn(socket, Goodbye{why});
        closeWhenSaid(socket);
        // A caller that reads nothing of it goes at the hello's time at the latest.
        QTimer::singleShot(kHelloMs, socket, [socket] { socket->abort(); });
        if (events_.turnedAway)
            events_.turnedAway(said);
    };
    if (const std::string why = mismatch(hello); !why.empty()) {
        // The caller hears this side's versions, to say both, and nothing of the game: its
        // secret and its count are the guest's alone.
        sendOn(socket, versionsHello());
        return turnAway(Bye::Mismatch, why);
    }
    // Only the guest of this game comes back to it, and only while it is away; a caller new to
    // the game takes a place no guest has, or one whose guest never played.
    const bool again = joinedOnce_;
    const bool ours = again && hello.game == game_;
    const bool newcomer = hello.game.isEmpty() && (!again || seatOpen_);
    if (peer_ || (!ours && !newcomer))
        return turnAway(Bye::Busy, "a second guest");
    if (newcomer && hello.have != 0)
        return turnAway(Bye::BadMessage, "a new guest with moves of a game");
    // A new guest gets a ticket of its own: the one that left cannot take its place back.
    if (newcomer && again)
        game_ = freshSecret().left(16);
    seatOpen_ = false;
    adopt(socket);
    joinedNow_ = true;
    peerReader_ = std::move(c->reader);
    joinedOnce_ = true;
    sendOn(peer_, ownHello());
    if (events_.joined)
        events_.joined(hello.have, again);
    readPeer();  // what came after the hello
}

void TcpDuel::adopt(QTcpSocket* socket) {
    peer_ = socket;
    noDelay(socket);
    peerReader_ = FrameReader();
    connect(socket, &QTcpSocket::readyRead, this, &TcpDuel::readPeer);
    connect(socket, &QTcpSocket::disconnected, this,
            [this] { peerGone("the connection dropped"); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            peerGone(peer_ ? peer_->errorString().toStdString() : "the connection failed");
    });
    ping_.start();
    silence_.start(kSilenceMs);
}

void TcpDuel::readPeer() {
    if (!peer_)
        return;
    peerReader_.feed(peer_->readAll());
    silence_.start(kSilenceMs);
    for (;;) {
        if (!peer_)
            return;
        Message m;
        const FrameReader::Got got = peerReader_.next(m);
        if (got == FrameReader::Got::More)
            return;
        if (got == FrameReader::Got::Failed) {
            sendOn(peer_, Goodbye{Bye::BadMessage});
            return peerGone("a message that could not be read: " + peerReader_.why());
        }
        // The other side could not read what this side sent: the connection is made again, as
        // after any drop, and the game waits for it.
        if (const auto* bye = std::get_if<Goodbye>(&m); bye && bye->why == Bye::BadMessage)
            return peerGone("the other side could not read a message");
        if (const auto* bye = std::get_if<Goodbye>(&m)) {
            const Ending ending{bye->why, true, {}};
            // A player who left, or a game that ended, is not waited for.
            closed_ = true;
            retry_.stop();
            unanswered_.stop();
            QTcpSocket* s = peer_;
            peer_ = nullptr;
            joinedNow_ = false;
            s->disconnect(this);
            s->disconnectFromHost();
            s->deleteLater();
            ping_.stop();
            silence_.stop();
            if (events_.ended)
                events_.ended(ending);
            return;
        }
        if (seat_ == Seat::Guest && !greeted_) {
            const Hello* hello = std::get_if<Hello>(&m);
            if (!hello || hello->seat != static_cast<int>(Seat::Host)) {
                sendOn(peer_, Goodbye{Bye::BadMessage});
                return peerGone("the host did not say hello");
            }
            if (const std::string why = mismatch(*hello); !why.empty()) {
                close(Bye::Mismatch);
                if (events_.ended)
                    events_.ended({Bye::Mismatch, false, why});
                return;
            }
            if (joinedOnce_ && hello->game != game_) {
                close(Bye::Busy);
                if (events_.ended)
                    events_.ended({Bye::Busy, false, {}});
                return;
            }
            greeted_ = true;
            unanswered_.stop();
            joinedNow_ = true;
            const bool again = joinedOnce_;
            joinedOnce_ = true;
            game_ = hello->game;
            if (events_.joined)
                events_.joined(hello->have, again);
            continue;
        }
        if (std::holds_alternative<Ping>(m))
            continue;
        if (std::holds_alternative<Hello>(m)) {
            sendOn(peer_, Goodbye{Bye::BadMessage});
            return peerGone("a second hello");
        }
        if (events_.received)
            events_.received(m);
    }
}

void TcpDuel::drop(const std::string& why) {
    if (!peer_)
        return;
    sendOn(peer_, Goodbye{Bye::BadMessage});
    peer_->flush();
    peerGone(why);
}

void TcpDuel::peerGone(const std::string& why) {
    if (!peer_)
        return;
    QTcpSocket* s = peer_;
    peer_ = nullptr;
    greeted_ = false;
    const bool wasJoined = joinedNow_;
    joinedNow_ = false;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    ping_.stop();
    silence_.stop();
    if (!closed_ && seat_ == Seat::Guest) {
        retry_.start();
        // Calling again after a drop: unanswered from now on.
        if (wasJoined)
            unanswered_.start();
    }
    // A call that never got through is tried again quietly.
    if (wasJoined && events_.lost)
        events_.lost(why);
}

// The guest's side.

void TcpDuel::join(const QString& host, std::uint16_t port, const QByteArray& ticket) {
    host_ = host;
    hostPort_ = port;
    closed_ = false;
    if (!ticket.isEmpty()) {
        game_ = ticket;
        joinedOnce_ = true;
    }
    unanswered_.start();
    call();
}

void TcpDuel::call() {
    if (closed_ || peer_)
        return;
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    // Until the host's hello: the time the host gives a caller. Each start after it names the
    // silence's own time, which this one would otherwise leave in force.
    silence_.start(kHelloMs);
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        if (socket == peer_) {
            noDelay(socket);
            sendOn(socket, ownHello());
        }
    });
    socket->connectToHost(host_, hostPort_);
}

std::string mismatchText(int ourVersion, const std::string& ourBuild, int theirVersion,
                         const std::string& theirBuild) {
    const auto side = [](int version, const std::string& build) {
        return "версия " + build + ", протокол " + std::to_string(version);
    };
    std::string text = "Игры разных версий не играют вместе: у вас " + side(ourVersion, ourBuild) +
                       ", у соперника " + side(theirVersion, theirBuild) + ".";
    if (ourVersion == theirVersion && ourBuild == theirBuild)
        text += " Правила игр различаются.";
    return text;
}

}  // namespace dolmir::net
