// net_target.cpp: the match under the replay's session, its events printed as `peer` lines, and
// the waits of a script for the other side.
#include "net_target.h"

#include <QApplication>

#include "game/printed_text.h"
#include "shell/recorder.h"
#include "shell/routes.h"

namespace dolmir {

namespace {

// The command the other side's script gave for the move, as the replay prints it.
std::string peerCommand(const Move& m) {
    if (m.act == Act::Name)
        return "type " + std::string(controlName(nameBox(m.hero))) + " " + m.text;
    return scriptCommand(m);
}

const char* endingText(const net::Ending& e) {
    switch (e.why) {
        case net::Bye::Cheating:
            return e.byPeer ? "the other side found this side cheating" : "the other side cheated";
        case net::Bye::Mismatch:
            return "the other side plays another version";
        case net::Bye::BadMessage:
            return "the other side could not read a message";
        case net::Bye::Busy:
            return "the host plays another game";
        case net::Bye::Finished:
            return "the game is over";
        case net::Bye::OutOfStep:
            return "the two games went out of step";
        case net::Bye::Left:
            break;
    }
    return "the other side left";
}

}  // namespace

NetTarget::NetTarget(QStringList pictureFolders, Seat seat) : QtTarget(std::move(pictureFolders)) {
    sincePeerAct_.start();
    tick_.setInterval(100);
    tick_.start();
    match_ = std::make_unique<net::NetMatch>(form().session(), seat,
                                             net::NetMatch::Events{
                                                 .peerMove =
                                                     [this](const Move& m) {
                                                         sincePeerAct_.restart();
                                                         tell({"peer", peerCommand(m)});
                                                     },
                                                 .joined = [this] { joined_ = true; },
                                                 .lost =
                                                     [this](const std::string&) {
                                                         tell({"peer", "lost"});
                                                     },
                                                 .back =
                                                     [this] {
                                                         tell({"peer", "back"});
                                                     },
                                                 .ended = {},
                                                 .turnedAway = {},
                                             });
}

bool NetTarget::host(std::uint16_t port, std::string& why) {
    return match_->host(port, why);
}

void NetTarget::join(const QString& host, std::uint16_t port) {
    match_->join(host, port);
}

bool NetTarget::waitForPeer(std::string& why) {
    return waitUntil([this] { return joined_; }, why);
}

void NetTarget::leave() {
    match_->leave(net::Bye::Left);
}

bool NetTarget::finished() const {
    return match_->ending() && match_->ending()->why == net::Bye::Finished;
}

std::string NetTarget::cutShort() const {
    const auto& ending = match_->ending();
    if (!ending || ending->why == net::Bye::Finished)
        return {};
    std::string why = endingText(*ending);
    if (!ending->detail.empty())
        why += ": " + ending->detail;
    return why;
}

// After an ending other than the battle's no move is this side's, no part of the other side's
// comes and no meeting is kept: a wait for one ends with the ending.
bool NetTarget::mine(const Move& m) const {
    return cutShort().empty() && match_->mine(m);
}

bool NetTarget::settled() const {
    return finished() || !match_->link().busy();
}

bool NetTarget::met(std::uint64_t k) {
    // A meeting both sides came to holds even when the other side left right after it.
    return finished() || match_->link().meet(k);
}

void NetTarget::idle() {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void NetTarget::wake() {
    // From the script's reading thread: an empty call in the window's queue ends its wait.
    QMetaObject::invokeMethod(
        qApp, [] {}, Qt::QueuedConnection);
}

bool NetTarget::waitUntil(const std::function<bool()>& ready, std::string& why) {
    // The other side has so long from the wait's start, or from its last act.
    sincePeerAct_.restart();
    for (;;) {
        QApplication::processEvents();
        if (ready())
            return true;
        // Once the game is over each side plays on by itself, as on one machine.
        if (finished())
            return true;
        if (const std::string ending = cutShort(); !ending.empty()) {
            why = ending;
            return false;
        }
        if (sincePeerAct_.elapsed() > kPeerWaitMs) {
            why = "the other side did not act";
            return false;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace dolmir
