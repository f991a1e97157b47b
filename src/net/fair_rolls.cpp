// fair_rolls.cpp: secrets, commitments and the rolls of an act drawn from both sides' secrets.
#include "net/fair_rolls.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>
#include <iterator>

#include "net/wire.h"

namespace dolmir::net {

// The system source fills whole 32-bit words, so kSecretSize has to be a multiple of 4 for the
// array to hold every byte copied out of it.
QByteArray freshSecret() {
    quint32 words[kSecretSize / 4];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return QByteArray(reinterpret_cast<const char*>(words), kSecretSize);
}

QByteArray commitmentTo(const QByteArray& secret) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // This label differs from the one in roll(), so a commitment and a block of rolls are never
    // hashes of the same input.
    hash.addData(QByteArrayView("dolmir commitment"));
    hash.addData(secret);
    return hash.result();
}

int FairRolls::roll() {
    for (;;) {
        // An empty block_ with used_ at 0 also lands here, so the first call makes the first
        // block; each block lasts 32 bytes.
        if (used_ == block_.size()) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(QByteArrayView("dolmir rolls"));
            hash.addData(actor_);
            hash.addData(other_);
            char counter[8];
            qToBigEndian(counter_++, counter);
            hash.addData(QByteArrayView(counter, 8));
            block_ = hash.result();
            used_ = 0;
        }
        const auto byte = static_cast<unsigned char>(block_[used_++]);
        // A byte of 150 gives 49; 230 is passed over and the next byte is tried.
        if (byte < 202)
            return byte % 101;
    }
}

}  // namespace dolmir::net
