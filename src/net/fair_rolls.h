// fair_rolls.h: rolls neither machine can choose or foresee, drawn from a secret of each side.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "game/rolls.h"

namespace dolmir::net {

// A fresh secret from the system's cryptographic source.
QByteArray freshSecret();
// What a side sends before the other acts: it binds the side to its secret, and tells nothing
// of it.
QByteArray commitmentTo(const QByteArray& secret);

// The rolls of one battle act: SHA-256 of both secrets and a counter gives bytes; a byte below
// 202 gives a roll of byte mod 101, so that each of 0..100 comes as often, and the rest are
// passed over.
class FairRolls : public RollSource {
  public:
    FairRolls(QByteArray actorSecret, QByteArray otherSecret)
        : actor_(std::move(actorSecret)), other_(std::move(otherSecret)) {}
    // A battle's start reseeds nothing: the secrets are the act's.
    void reseedFromClock() override {}
    int roll() override;

  private:
    QByteArray actor_, other_;
    QByteArray block_;
    int used_ = 0;
    std::uint64_t counter_ = 0;
};

}  // namespace dolmir::net
