// net_target.h: the replay's window in a game of two machines: this side's script, the other
// side's acts printed as they come.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "net/net_match.h"
#include "qt_target.h"

namespace dolmir {

class NetTarget : public QtTarget {
  public:
    // How long a command waits without an act of the other side.
    static constexpr int kPeerWaitMs = 30'000;

    NetTarget(QStringList pictureFolders, Seat seat);

    // The host: waits for its guest on the port (0: a free one), which it says.
    bool host(std::uint16_t port, std::string& why);
    std::uint16_t port() const { return match_->port(); }
    // The guest: calls the host.
    void join(const QString& host, std::uint16_t port);
    // Waits for the other side's first hello.
    bool waitForPeer(std::string& why);
    // The script is over: the other side is told so, rather than finding the connection gone.
    void leave();

    bool twoMachines() const override { return true; }
    bool mine(const Move& m) const override;
    bool waitUntil(const std::function<bool()>& ready, std::string& why) override;
    bool settled() const override;
    bool met(std::uint64_t k) override;
    std::string cutShort() const override;
    void idle() override;
    void wake() override;

  private:
    // The battle's end has ended the game with the other side: each side plays by itself.
    bool finished() const;

    std::unique_ptr<net::NetMatch> match_;
    QElapsedTimer sincePeerAct_;
    QTimer tick_;  // wakes a wait that nothing else wakes, to look at the clock
    bool joined_ = false;
};

}  // namespace dolmir
